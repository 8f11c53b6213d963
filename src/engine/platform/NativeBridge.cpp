/*
 * Keeps the bridge in use as a borrowed pointer: Set takes no ownership, so its caller must keep
 * the object alive.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/platform/DesktopNativeBridge.h"

namespace tg {

namespace {
NativeBridge* s_bridge = nullptr;
}

NativeBridge& NativeBridge::Current() {
    static DesktopNativeBridge desktop;
    return s_bridge ? *s_bridge : desktop;
}

void NativeBridge::Set(NativeBridge* bridge) {
    s_bridge = bridge;
}

}  // namespace tg
