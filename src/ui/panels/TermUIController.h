#pragma once
// TermUIController: asks a first-time player on a Korean-language device to accept the
// privacy policy and the terms of use. It closes once both boxes are ticked and hands over to
// what the opener gave it (the login screen); the ticks are not stored, and the back key does
// nothing while it is open.
#include <functional>

#include "app/PanelController.h"
#include "engine/core/Object.h"

namespace tg {

class Button;
class Image;
class SpriteChangeController;
class Transform;

class TermUIController : public PanelController {
public:
    using VoidCallback = std::function<void()>;

    // The live terms screen.
    static inline TermUIController* _instance = nullptr;

    // Tick the privacy policy and the terms of use.
    Ref<Button> _privacyAgreeButton;
    Ref<Button> _termAgreeButton;
    // The tick boxes: sprite 0 unticked, sprite 1 ticked.
    Ref<Image> _privacyCheckImage;
    Ref<Image> _termCheckImage;
    // Open the two documents.
    Ref<Button> _privacyLinkButton;
    Ref<Button> _termLinkButton;
    bool _isPrivacyAgree = false;
    bool _isTermAgree = false;
    // Called when the screen closes.
    VoidCallback _onLogInComplete;

    // Builds the screen under `canvas`, hidden until SetOnUI.
    static TermUIController* Create(Transform* canvas);
    // The addresses of the two documents.
    static const char* PrivacyUrl();
    static const char* TermsUrl();

    void SetOnUI(VoidCallback onLogIn);
    void CloseUI();
    // The back key does nothing here: the handler only stands again.
    void BackButtonEvent();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Toggles one tick and closes the screen once both are ticked.
    void Toggle(bool& flag, Image* checkImage);
};

}  // namespace tg
