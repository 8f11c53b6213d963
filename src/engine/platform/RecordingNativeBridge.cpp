/*
 * Hands out objects that do nothing but log. They share their bridge's one list, so calls on
 * different objects keep their overall order.
 */
#include "engine/platform/RecordingNativeBridge.h"

namespace tg {

namespace {

// Appends each call to its bridge's list.
class RecordingObject : public NativeObject {
public:
    RecordingObject(std::string className, std::vector<RecordingNativeBridge::Record>& calls)
        : _className(std::move(className)), _calls(calls) {}
    void Call(const std::string& method, const std::vector<NativeArg>& args) override {
        _calls.push_back({_className, method, args});
    }

private:
    std::string _className;
    // Refers into the bridge, which must therefore outlive the objects it made.
    std::vector<RecordingNativeBridge::Record>& _calls;
};

}  // namespace

std::unique_ptr<NativeObject> RecordingNativeBridge::Create(const std::string& className) {
    _created.push_back(className);
    return std::make_unique<RecordingObject>(className, _calls);
}

}  // namespace tg
