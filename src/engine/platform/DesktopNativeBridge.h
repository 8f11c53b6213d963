#pragma once
// DesktopNativeBridge: the native classes the game asks for, done the desktop's way.
#include "engine/platform/NativeBridge.h"

namespace tg {

class DesktopNativeBridge : public NativeBridge {
public:
    // The desktop stand-in for `className`; null (with a log line) for a class it lacks.
    std::unique_ptr<NativeObject> Create(const std::string& className) override;
};

}  // namespace tg
