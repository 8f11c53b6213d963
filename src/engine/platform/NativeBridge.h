#pragma once
// NativeBridge: how the game reaches the platform's native classes (notification scheduler,
// share sheet) by class name and method name, as a phone's bridge would. The desktop bridge
// does the desktop's equivalent; tests install a recording bridge.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tg {

// One argument of a native call: the native side takes strings and integers only.
using NativeArg = std::variant<std::string, int>;

// An instance of a native class; failures of its calls are not reported back.
class NativeObject {
public:
    virtual ~NativeObject() = default;
    // Calls `method` with `args`; an unknown method or bad arguments are logged and ignored.
    virtual void Call(const std::string& method, const std::vector<NativeArg>& args) = 0;
    // Lets the object do work that waits for a time to come; its owner calls it once a frame.
    virtual void Update() {}
};

// Creates native objects by class name.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // A new instance of `className` made with no constructor arguments; null when unknown.
    virtual std::unique_ptr<NativeObject> Create(const std::string& className) = 0;

    // The bridge in use: the one given to Set, or the desktop bridge.
    static NativeBridge& Current();
    // Replaces the bridge in use (tests); null returns to the desktop bridge.
    static void Set(NativeBridge* bridge);
};

}  // namespace tg
