#pragma once
// ToastUIController: a short message near the bottom of the screen about something done for the
// player outside the game (a shared picture saved, or not). It shows the newest message for a
// few seconds, fades it out, and takes no pointer: play goes on under it. It presents the
// platform's toasts while it lives.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace tg {

class CanvasGroup;
class Text;

class ToastUIController : public Component {
public:
    static inline ToastUIController* _instance = nullptr;

    // Seconds a message stays, and of its fade at the end.
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.5f;
    // Above the panels and pop-ups, below the loading indicator.
    static constexpr int kSortingOrder = 90;

    Text* _messageText = nullptr;
    CanvasGroup* _group = nullptr;
    // Seconds the current message has left; 0 when none is shown.
    float _remaining = 0;

    // Shows the text of `key` with "*" replaced by `value`, in the player's language.
    void Show(std::string_view key, const std::string& value);
    // The message on screen, empty when none.
    std::string shownText() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the toast on its own canvas in the current scene.
    static ToastUIController* Create();
};

}  // namespace tg
