#pragma once
// iOSReviewRequest: the hook for a phone's own store-review prompt. A desktop has none, so it
// does nothing; the difficulty screen shows its own review pop-up instead.
namespace tg {

class iOSReviewRequest {
public:
    // Asks the platform for its review prompt: nothing here.
    static void Request() {}
};

}  // namespace tg
