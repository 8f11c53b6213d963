#pragma once
// RecordingNativeBridge: a bridge that creates objects which only record the calls made on
// them, in order, so tests can read what the game asked of the platform.
#include <string>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace tg {

class RecordingNativeBridge : public NativeBridge {
public:
    // One call on a recorded object.
    struct Record {
        std::string className;
        std::string method;
        std::vector<NativeArg> args;
        bool operator==(const Record&) const = default;
    };

    std::unique_ptr<NativeObject> Create(const std::string& className) override;

    // The class names created, in order.
    const std::vector<std::string>& created() const { return _created; }
    // Every call on every object made here, in order.
    const std::vector<Record>& calls() const { return _calls; }

private:
    std::vector<std::string> _created;
    std::vector<Record> _calls;
};

}  // namespace tg
