#pragma once
// PopupUIController: the one generic message pop-up of a scene, in a one-button and a
// two-button form. Texts arrive already localized and are drawn in the language's font; each
// button's action runs at most once.
#include <functional>
#include <string>

#include "app/PanelController.h"
#include "engine/core/Math.h"

namespace tg {

class Button;
class RectTransform;
class Text;

class PopupUIController : public PanelController {
public:
    using Action = std::function<void()>;

    static inline PopupUIController* _instance = nullptr;

    Text* _titleText = nullptr;
    Text* _scriptText = nullptr;
    Button* _okButton = nullptr;
    Button* _cancelButton = nullptr;
    Button* _closeButton = nullptr;
    RectTransform* _singleButtonAnchor = nullptr;
    Vec2 _okButtonPos{0, 0};
    Vec2 _singleButtonPos{0, 0};
    Action _okButtonEvent;
    Action _cancelButtonEvent;
    // Runs when the pop-up is closed without a button's answer (the corner close, the back
    // key); none unless set after opening.
    Action _dismissEvent;

    void SetOnPopupUI(const std::string& title, const std::string& script,
                      const std::string& okButtonString, Action okButtonEvent);
    void SetOnPopupUI(const std::string& title, const std::string& script,
                      const std::string& okButtonString, const std::string& cancelButtonString,
                      Action okButtonEvent, Action cancelButtonEvent);
    // What closing without an answer means for the question just opened.
    void SetOnDismiss(Action dismissEvent) { _dismissEvent = std::move(dismissEvent); }
    void OkButtonEvent();
    void CancelButtonEvent();
    void CloseButtonEvent();
    void CloseUI();
    void BackButtonEvent();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the pop-up's layout under `canvas` (a dimmed backdrop, a rounded card with title,
    // body, OK, Cancel and a corner close button) and returns it, hidden once it starts.
    static PopupUIController* Create(Transform* canvas);

private:
    // Every label in the language's regular font, as the panels behind the pop-up use.
    void UseLanguageFont();
    void Fill(const std::string& title, const std::string& script, const std::string& okLabel);
};

}  // namespace tg
