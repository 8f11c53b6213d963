#pragma once
// CreditsStage: what the credits screen asks of the scene behind it - put the scene's own
// screens away and show the scenery from the credits pose, bring them back, and run the hidden
// testing shortcut. Each scene sets its own while it lives; without one the credits only scroll.
namespace tg {

class CreditsStage {
public:
    virtual ~CreditsStage() = default;

    // The stage of the live scene, or null.
    static inline CreditsStage* _current = nullptr;

    // The credits open: the scene's screens go and the camera moves to its credits pose.
    virtual void SetOnCredits() = 0;
    // The credits close: the camera goes back and the scene's screens return.
    virtual void SetOffCredits() = 0;
    // The testing shortcut was entered: the scene's quick win.
    virtual void RunTestingShortcut() = 0;
};

}  // namespace tg
