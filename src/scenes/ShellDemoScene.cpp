/*
 * Puts a card with three buttons on a canvas and the panels they open on a second canvas above it.
 * The buttons do not hold the panels: each click looks up the live instance, so the panels can be
 * created last. ShellDemoScreen takes over the back key and starts the music when the scene
 * begins, and its quit question is shared by the back key and the first button.
 */
#include "scenes/ShellDemoScene.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LanguageSelectUIController.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

// The demo's main screen: registers the bottom back-key handler like every main screen.
class ShellDemoScreen : public Component {
public:
    void Start() override {
        auto* back = AndroidBackButtonManager::GetSharedInstance();
        // Clears first, so handlers left from an earlier screen go and this one becomes the
        // lowest.
        back->ClearBackButtonEvent();
        back->SetBackButtonEvent(BoundAction::Bind<&ShellDemoScreen::BackButtonEvent>(this));
        AudioManager* audio = AudioManager::GetSharedInstance();
        // The list is static, so tracks registered earlier are kept and not added a second time.
        if (AudioManager::_bgmAudioSourceList.empty())
            for (const char* track : {"Sounds/BGM/egypt_bgm", "Sounds/BGM/usa_bgm",
                                      "Sounds/BGM/china_bgm", "Sounds/BGM/lobby_bgm"})
                audio->AddBgmAudioClip(track, true);
        // Counts from zero: with the list above, 3 is the lobby track.
        audio->PlayBgmWithFadeIn(3, 1.0f);
    }
    // The back key asks before leaving, as the world map does.
    void BackButtonEvent() { OpenQuitQuestion(); }
    // Does nothing when the pop-up or the text tables are not there, because the question needs
    // both.
    void OpenQuitQuestion() {
        auto* loc = LocalizationManager::_instance;
        if (!PopupUIController::_instance || !loc) return;
        PopupUIController::_instance->SetOnPopupUI(
            loc->GetLocalizedString("Pop_Quit_Title"), loc->GetLocalizedString("Pop_Quit_Text"),
            loc->GetLocalizedString("Button_Yes"), loc->GetLocalizedString("Button_No"), [] {},
            nullptr);
    }
};

}  // namespace

void BuildShellDemoScene() {
    using namespace UiKit;
    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor({0.55f, 0.78f, 0.86f, 1});

    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    // Loaded before any label is made, since the labels below are created empty and take their
    // words from a key.
    if (LocalizationManager::_instance) LocalizationManager::_instance->LoadStartLanguage();

    GameObject* canvas = MakeCanvas("DemoUI", 0);
    auto* screen = canvas->AddComponent<ShellDemoScreen>();
    Image* card = MakePanel(canvas->transform(), "Card", {0, 60}, {540, 760});
    Text* title = MakeLabel(card->transform(), "Title", "", {0, 290}, {480, 80}, 44);
    UiKit::Localize(title, "Setting_Title");
    Text* country = MakeLabel(card->transform(), "Country", "", {0, 200}, {480, 60}, 32, kCalm);
    UiKit::Localize(country, "Country_0", false);

    Button* popup = MakeButton(card->transform(), "PopupButton", "", {0, 80}, {420, 96});
    UiKit::Localize(UiKit::ButtonLabel(popup), "Pop_Quit_Title");
    // Goes through the screen component, so the click asks exactly the same question as the back
    // key.
    popup->AddListener([screen] {
        PlaySimpleSound("Sounds/SFX/UI_button");
        screen->OpenQuitQuestion();
    });
    Button* music = MakeButton(card->transform(), "MusicButton", "", {0, -40}, {420, 96}, kCalm);
    UiKit::Localize(UiKit::ButtonLabel(music), "Setting_Music");
    music->AddListener([] {
        AudioManager* audio = AudioManager::GetSharedInstance();
        audio->PlaySimpleSound("Sounds/SFX/UI_button");
        // Steps through the four tracks.
        int next = (audio->GetPlayingBgmIndex() + 1) % 4;
        // The index wraps from 3 back to 0, as (3 + 1) % 4 is 0. The 4 has to match the number of
        // tracks registered in Start, or the step would skip a track or run past the list.
        audio->PlayBGM(next);
    });
    Button* language =
        MakeButton(card->transform(), "LanguageButton", "", {0, -160}, {420, 96}, kInk);
    UiKit::Localize(UiKit::ButtonLabel(language), "Setting_Language");
    language->AddListener([] {
        PlaySimpleSound("Sounds/SFX/UI_button");
        // Looked up at the click, when the panel made further down exists; with no panel the click
        // only plays its sound.
        if (LanguageSelectUIController::_instance) LanguageSelectUIController::_instance->SetOnUI();
    });

    // Sorting order 10 against the card's 0 puts the language list and the pop-up in front of the
    // buttons that open them.
    GameObject* panels = MakeCanvas("PanelUI", 10);
    LanguageSelectUIController::Create(panels->transform());
    PopupUIController::Create(panels->transform());
}

}  // namespace tg
