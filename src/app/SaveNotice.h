#pragma once
// SaveNotice: tells the player in the pop-up when the save cannot be kept: at start when the
// preference store could not be opened for writing, and once when a later write is refused.
// Shown as soon as a scene has its pop-up.
#include <string_view>

namespace tg {

class SaveNotice {
public:
    // Checks the store and listens for refused writes; the application manager calls it once
    // a run, at its start.
    static void Start();

private:
    // Opens the pop-up with `textKey` as soon as a scene has one that has started.
    static void Tell(std::string_view textKey);
};

}  // namespace tg
