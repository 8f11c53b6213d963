#pragma once
// RenderColor: an example that floods the scene's ambient light with red; nothing calls it.
#include "engine/core/Component.h"

namespace tg {

class RenderColor : public Component {
public:
    static void Example();
};

}  // namespace tg
