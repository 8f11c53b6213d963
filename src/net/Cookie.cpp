/*
 * Holds the single cookie store, constructed when first asked for.
 */
#include "net/Cookie.h"

namespace tg {

Cookie& Cookie::GetSharedInstance() {
    static Cookie _instance;
    return _instance;
}

}  // namespace tg
