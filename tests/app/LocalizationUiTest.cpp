// The localization components in headless scenes: labels bound to keys, the sprite switcher,
// and the language list that reloads the scene in the chosen language.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AndroidBackButtonManager.h"
#include "app/LanguageSelectUIController.h"
#include "app/LocalizationManager.h"
#include "app/SpriteChangeController.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

namespace fs = std::filesystem;
using L = SystemLanguage;

// This is the root SetUp hands to Resources, so the tables and fonts these tests meet come from
// the authored resources and not from the roots set before.
fs::path SourceResources() {
    return fs::path(TG_SOURCE_RESOURCE_DIR);
}

// A screen's bottom back-key handler, as a scene's main screen registers it.
class MainScreen : public Component {
public:
    // Lets a test tell whether a back press got through to this screen or was used up by something
    // above it.
    int backs = 0;
    void Back() { ++backs; }
};

// The shipped tables, a run-long manager in English, and a canvas at 1 unit = 1 pixel.
class LocalizationUiTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The roots are static and outlive the test, so they are kept here and put back in
        // TearDown; otherwise the next test in the process would inherit this folder.
        _savedRoots = Resources::Roots();
        Resources::SetRoots({SourceResources()});
        Screen::SetSize(750, 1334);
        loc = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        // The language is loaded by hand so that the expected texts do not depend on what the
        // manager would pick for the machine.
        loc->LoadScript(L::English);
    }
    void TearDown() override {
        Resources::SetRoots(_savedRoots);
        EngineFixture::TearDown();
    }
    static GameObject* MakeCanvas() {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        return canvas;
    }
    // The key and font flag are written after AddComponent, which works because the binding reads
    // them at its start on the next frame, not when it is added. Run no frame between making a
    // label and changing its key.
    static Text* MakeLabel(const std::string& name, const std::string& key, bool regular,
                           Transform* parent = nullptr) {
        GameObject* go = GameObject::CreateUI(name, parent);
        Text* text = go->AddComponent<Text>();
        auto* binding = go->AddComponent<TextLocalizationController>();
        binding->_localizationId = key;
        binding->_isRegular = regular;
        return text;
    }
    // Press and release each get a frame of their own, so the input code sees the pointer go down
    // in one update and up in a later one. The point is in screen pixels.
    void Tap(const Vec2& at) {
        Input::FeedPointerDown(at);
        Frames(1);
        Input::FeedPointerUp(at);
        Frames(1);
    }
    // Gives the point in the screen space that Tap expects; the component must sit on an object
    // with a rect transform.
    static Vec2 CenterOf(const Component* c) {
        return c->gameObject()->rectTransform()->ScreenBounds().center();
    }

    LocalizationManager* loc = nullptr;

private:
    std::vector<fs::path> _savedRoots;
};

TEST_F(LocalizationUiTest, ALabelTakesItsLayoutKeyAtStartInTheMarkedFont) {
    Text* light = MakeLabel("Light", "Button_Play", false);
    Text* regular = MakeLabel("Regular", "Button_Play", true);
    EXPECT_EQ(light->text(), "");  // nothing before the engine starts it
    Frames(1);
    // The expected text is looked up, not written out, so rewording the table does not break the
    // test.
    EXPECT_EQ(light->text(), loc->GetLocalizedString("Button_Play"));
    EXPECT_EQ(light->font(), loc->GetCurrentFont());
    EXPECT_EQ(regular->font(), loc->GetRegularFont());
    // If both fonts were the same, the two checks above could not show that the flag on the
    // binding matters.
    EXPECT_NE(loc->GetCurrentFont(), loc->GetRegularFont());
}

TEST_F(LocalizationUiTest, ATextSetByCodeBeforeStartIsKept) {
    Text* label = MakeLabel("Title", "Button_Play", false);
    auto* binding = label->GetComponent<TextLocalizationController>();
    binding->SetLocalizationStringWithReplace("Collection_Lv", "*", "12");
    // The start runs in these frames and must not put "Button_Play" over the text set above.
    Frames(2);
    std::string expected =
        LocalizationManager::ReplaceAll(loc->GetLocalizedString("Collection_Lv"), "*", "12");
    EXPECT_EQ(label->text(), expected);
    // Had the table text no "*", label and expected text would still agree; this makes sure that
    // the number is really shown.
    EXPECT_NE(label->text().find("12"), std::string::npos);
    EXPECT_EQ(binding->_localizationId, "Collection_Lv");

    // Later calls replace the key and the text.
    binding->SetLocalizationString("Country_2");
    EXPECT_EQ(label->text(), loc->GetCountryName(Country::China));
}

TEST_F(LocalizationUiTest, ALabelWithAnUnknownKeyKeepsWhatItShows) {
    Text* label = MakeLabel("Stale", "No_Such_Key", false);
    // Written straight to the Text and not through the binding, so the start still tries the
    // unknown key and has to leave this text alone.
    label->SetText("placeholder");
    Frames(1);
    EXPECT_EQ(label->text(), "placeholder");
    EXPECT_TRUE(Debug::RecentContains("ID does not exist : No_Such_Key Stale"));
}

TEST_F(LocalizationUiTest, SpriteSwitcherShowsTheChosenSpriteAtItsOwnSize) {
    GameObject* go = GameObject::CreateUI("Tick");
    Image* image = go->AddComponent<Image>();
    auto* sprites = go->AddComponent<SpriteChangeController>();
    // The two sizes differ from each other and from the 100 by 100 rect set below, so the rect's
    // size tells which call changed it.
    for (Vec2 size : {Vec2{10, 20}, Vec2{30, 40}}) {
        auto s = std::make_shared<Sprite>();
        s->size = size;
        sprites->_sprite.push_back(s);
    }
    go->rectTransform()->SetSizeDelta({100, 100});

    // The second argument decides whether the rect takes the sprite's size: false leaves 100 by
    // 100, while true with sprite 0 gives 10 by 20.
    sprites->SetSprite(1, false);
    EXPECT_EQ(image->sprite(), sprites->_sprite[1]);
    EXPECT_EQ(go->rectTransform()->sizeDelta(), Vec2(100, 100));
    sprites->SetSprite(0, true);
    EXPECT_EQ(image->sprite(), sprites->_sprite[0]);
    EXPECT_EQ(go->rectTransform()->sizeDelta(), Vec2(10, 20));
    EXPECT_EQ(sprites->_spriteIndex, 0);

    // A sprite the layout does not have changes nothing.
    sprites->SetSprite(2, true);
    // With two sprites the valid indices are 0 and 1, so 2 is just past the end and -1 just before
    // the start.
    sprites->SetSprite(-1, true);
    EXPECT_EQ(image->sprite(), sprites->_sprite[0]);
    EXPECT_EQ(sprites->_spriteIndex, 0);
    EXPECT_TRUE(Debug::RecentContains("has no sprite 2"));
}

// A scene with one bound label and the language list, as the settings hold it.
class LanguageListTest : public LocalizationUiTest {
protected:
    void SetUp() override {
        LocalizationUiTest::SetUp();
        // The builder is registered, not run once, because choosing a language loads the scene
        // again and needs a fresh label and list.
        SceneManager::Register("LanguageScene", [] {
            GameObject* canvas = MakeCanvas();
            MakeLabel("PlayLabel", "Button_Play", true, canvas->transform());
            LanguageSelectUIController::Create(canvas->transform());
            auto* main = GameObject::Create("Main")->AddComponent<MainScreen>();
            auto* back = AndroidBackButtonManager::GetSharedInstance();
            // Handlers of an earlier scene are dropped before the main screen registers, which
            // leaves its handler at the bottom of the stack. The handler counts of 1 and 2 in the
            // tests rest on this.
            back->ClearBackButtonEvent();
            back->SetBackButtonEvent(BoundAction::Bind<&MainScreen::Back>(main));
        });
        SceneManager::LoadScene("LanguageScene");
        Frames(1);
        list = LanguageSelectUIController::_instance;
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `list`
        // without checking it.
        ASSERT_NE(list, nullptr);
    }
    // Looked up by path at each call, since a reload replaces the label; gives null when the
    // object is not there.
    Text* PlayLabel() {
        GameObject* go = GameObject::Find("Canvas/PlayLabel");
        return go ? go->GetComponent<Text>() : nullptr;
    }
    // Anchored positions can be compared with those of ButtonPosition only while the marker and
    // the buttons share parent and anchors.
    Vec2 MarkerPosition() const {
        return list->_selectedImage->gameObject()->rectTransform()->anchoredPosition();
    }
    Vec2 ButtonPosition(int index) const {
        return list->_languageButton[static_cast<std::size_t>(index)]
            ->gameObject()
            ->rectTransform()
            ->anchoredPosition();
    }
    // The key is released in a second frame, so that a following call counts as a new press.
    void PressBack() {
        Input::FeedKey(KeyCode::Escape, true);
        Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        Frames(1);
    }

    // Points to the list of the first scene load; after a reload, read `_instance` again.
    LanguageSelectUIController* list = nullptr;
};

TEST_F(LanguageListTest, StartsHiddenAndOpensOnTheCurrentLanguage) {
    EXPECT_FALSE(list->gameObject()->activeSelf());
    // There is one button for each language, and LanguageToLocalIndex is used below as the index
    // into the buttons.
    ASSERT_EQ(list->_languageButton.size(), loc->_language.size());

    loc->LoadScript(L::Thai);
    // The language changed without a scene reload, so the marker has to be placed on each opening
    // and not just when the list is built.
    list->SetOnUI();
    EXPECT_TRUE(list->gameObject()->activeSelf());
    EXPECT_EQ(MarkerPosition(), ButtonPosition(loc->LanguageToLocalIndex(L::Thai)));
    // Rules out a marker that never left the first button.
    EXPECT_NE(ButtonPosition(loc->LanguageToLocalIndex(L::Thai)), ButtonPosition(0));
    list->CloseUI();

    // A language we do not ship shows English as the current one.
    loc->LoadScript(L::Swedish);
    list->SetOnUI();
    EXPECT_EQ(MarkerPosition(), ButtonPosition(loc->LanguageToLocalIndex(L::English)));
}

TEST_F(LanguageListTest, BackKeyAndBackgroundCloseIt) {
    auto* back = AndroidBackButtonManager::GetSharedInstance();
    list->SetOnUI();
    EXPECT_EQ(back->handlers().size(), 2u);
    PressBack();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(back->handlers().size(), 1u);  // the main screen's stays
    // The list used up the press; the main screen must not hear the same one.
    EXPECT_EQ(GameObject::Find("Main")->GetComponent<MainScreen>()->backs, 0);

    list->SetOnUI();
    Tap({375, 60});  // on the dark background below the list
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(back->handlers().size(), 1u);
    PressBack();  // now the main screen answers
    EXPECT_EQ(GameObject::Find("Main")->GetComponent<MainScreen>()->backs, 1);
}

TEST_F(LanguageListTest, EachEntryNamesItsLanguageInThatLanguagesFont) {
    std::set<std::string> names;
    for (L language : loc->_language) {
        EXPECT_EQ(list->GetLanguageButtonString(language),
                  LanguageSelectUIController::LanguageName(language));
        EXPECT_EQ(list->GetLanguageButtonFont(language),
                  LocalizationManager::LocalFontPaths(language).regular);
        // insert reports false for a name already in the set, so two languages shown under one
        // name fail here.
        EXPECT_TRUE(names.insert(list->GetLanguageButtonString(language)).second);
    }
    // The loop compares one helper with another; these fixed values would catch both being wrong
    // together.
    EXPECT_EQ(list->GetLanguageButtonString(L::Korean), "한국어");
    EXPECT_EQ(list->GetLanguageButtonFont(L::Korean), "Fonts/NanumSquareR");
    // The settings screen asks for the current language, which may be one we do not ship.
    EXPECT_EQ(list->GetLanguageButtonString(L::Swedish), "English");
}

TEST_F(LanguageListTest, ChoosingALanguageReloadsTheSceneInIt) {
    Text* before = PlayLabel();
    ASSERT_NE(before, nullptr);
    const std::string englishText = before->text();
    EXPECT_EQ(englishText, loc->GetLocalizedString("Button_Play"));
    // The Ref turns false once the label is destroyed, whereas `before` must not be used after the
    // reload. That is also why the English text was copied.
    Ref<Text> oldLabel(before);

    list->SetOnUI();
    int korean = loc->LanguageToLocalIndex(L::Korean);
    Tap(CenterOf(list->_languageButton[static_cast<std::size_t>(korean)].get()));
    Frames(2);

    // The number pins the saved form of the choice, which later runs must still understand; the
    // default -1 would mean that nothing was saved.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 23);
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::Korean);
    EXPECT_FALSE(oldLabel);  // the scene was built anew
    Text* after = PlayLabel();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->text(), loc->GetLocalizedString("Button_Play"));
    EXPECT_NE(after->text(), englishText);
    // The scene builds its label with the regular flag, so the regular Korean font is expected.
    EXPECT_EQ(after->font(), "Fonts/NanumSquareR");
    // The new scene's list starts hidden; the manager is still the one from the start.
    ASSERT_NE(LanguageSelectUIController::_instance, nullptr);
    EXPECT_FALSE(LanguageSelectUIController::_instance->gameObject()->activeSelf());
    EXPECT_EQ(LocalizationManager::_instance, loc);
}

}  // namespace
}  // namespace tg
