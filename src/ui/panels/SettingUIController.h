#pragma once
// SettingUIController: the settings screen, opened from the world screen and the pause panel.
// It holds the music and effects switches, the language, the graphics level, the help mail, the
// maker's page, the credits, the version line and the sign-in. It starts hidden and opens over
// the scene; the credits replace it while they are shown.
#include <optional>
#include <string>

#include "app/PanelController.h"
#include "engine/core/Object.h"
#include "model/Bytes.h"

namespace tg {

class Button;
class GameObject;
class Image;
class Text;
class Transform;
class TransferCodeEntry;

class SettingUIController : public PanelController {
public:
    // The knob's anchored x is kEcoKnobStep x level - kEcoKnobStep: -63, 0 or 63.
    static constexpr float kEcoKnobStep = 63;
    static constexpr int kEcoLevels = 3;

    // The live settings screen.
    static inline SettingUIController* _instance = nullptr;

    // The effects and music switches; each has the children "OnSwitch" and "OffSwitch".
    Ref<Button> _sfxButton;
    Ref<Button> _bgmButton;
    // Opens the language list; the label names the current language in its own font.
    Ref<Button> _languageButton;
    Ref<Text> _languageButtonText;
    // Opens a help mail.
    Ref<Button> _helpButton;
    // The graphics level: the button steps it, the image is the knob, the label names it.
    Ref<Button> _ecoButton;
    Ref<Image> _ecoSlideFgImage;
    Ref<Text> _ecoStateText;
    Ref<Button> _creditButton;
    // Opens the maker's page in the store.
    Ref<Button> _moreGamesButton;
    Ref<Button> _closeButton;
    Ref<Text> _versionText;
    // The sign-in blocks of the iPhone and of every other platform; the running one shows.
    Ref<GameObject> _appleLogInUI;
    Ref<GameObject> _andLogInUI;
    // "DisconnectedButton" and "ConnectedButton" of the running platform's block.
    Ref<Button> _logInButton;
    Ref<Button> _logOutButton;
    // "I have a transfer code": brings another machine's account here, signed in or not.
    Ref<TransferCodeEntry> _transferCodeEntry;

    // Builds the screen under `canvas` and returns it; it hides itself when it starts.
    static SettingUIController* Create(Transform* canvas);

    // The version line: "Ver " and the build's version.
    static std::string VersionLine();
    // The help mail's address: the support mail, the game's name as subject, an empty body.
    static std::string HelpMailUrl();
    // The maker's page in the running platform's store.
    static std::string MoreGamesUrl();

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    // Signs in from the settings; on success the backup is loaded and offered.
    void LogInButtonEvent();
    // Signed in (by the button or a transfer code): a backup found is offered with the restore
    // question, showing both copies; nothing (or a failed load, which is told) leaves the local
    // record as it is.
    void OnSignedIn();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // One step of the graphics level: 0, 1, 2 and round again.
    void StepEcoLevel();
    // Knob and label for `level`.
    void ShowEcoLevel(int level);
    // "OnSwitch" and "OffSwitch" of a sound button for the muted state.
    static void ShowSwitch(Button* button, bool isMute);
    // The sign-in buttons for the signed-in state.
    void ShowLogIn(bool isSignedIn);
    // The platform's block and its two buttons.
    void FindLogInButtons();
    // The restore question's Yes: the backup joined in, the world map opened again.
    void RestoreBackup(const Bytes& record);
};

}  // namespace tg
