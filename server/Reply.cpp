/*
 * Builds JSON error answers, leaving the escaping of the reason to the library.
 */
#include "server/Reply.h"

#include <nlohmann/json.hpp>

namespace tg::server {

Reply ErrorReply(int status, const std::string& why) {
    return Reply{status, nlohmann::json{{"error", why}}.dump(), "application/json", {}};
}

}  // namespace tg::server
