/*
 * Gathers stateless helpers for the play scene's panels. The lookups read the live services and
 * the board at the moment of the call and keep no pointer to them, falling back to an empty
 * string, zero or no action when one is absent. The builders put UiKit pieces together, bind texts
 * to localization keys and return the new object for the caller to adjust or connect.
 */
#include "ui/play/PanelKit.h"

#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "board/PlayBoardController.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"
#include "model/GameData.h"

namespace tg::PanelKit {

void FadeMusic(int track, float targetVolume, float duration) {
    // The negative check has to precede the cast to an unsigned index; an empty slot counts as no
    // track.
    if (track < 0 || track >= static_cast<int>(AudioManager::_bgmAudioSourceList.size()) ||
        !AudioManager::_bgmAudioSourceList[static_cast<std::size_t>(track)])
        return;
    // The tracks live on the service, so with a track there is a live service; never make a
    // new one from here (this also runs while a scene is torn down).
    if (AudioManager* audio = AudioManager::_audioManager)
        audio->FadeBgm(track, targetVolume, duration);
}

std::string Localized(std::string_view key) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetLocalizedString(key) : std::string();
}

int LandmarkTier() {
    return LandmarkTierOfSelection(GameData::_playerStat);
}

// Without a board this zero equals LandmarkTier's zero for no landmark, so a caller comparing the
// two must first check that the landmark is above zero.
int BoardMaxTier() {
    PlayBoardController* board = PlayBoardController::_instance;
    return board ? board->GetCurrentMaxTier() : 0;
}

Text* MakeTitle(Transform* parent, const std::string& name, std::string_view key, const Vec2& pos,
                float width, int fontSize) {
    Text* title =
        UiKit::MakeLabel(parent, name, "", pos, {width, fontSize * 1.6f}, fontSize, UiKit::kInk);
    title->SetFontStyle(FontStyle::Bold);
    title->SetResizeTextForBestFit(true);
    // Multiplying first keeps the integer division useful: size 44 may shrink to 29, whereas 2 / 3
    // alone would be 0.
    title->SetResizeTextSizes(fontSize * 2 / 3, fontSize);
    if (!key.empty()) UiKit::Localize(title, key);
    return title;
}

Button* MakeWideButton(Transform* parent, const std::string& name, std::string_view key,
                       std::string_view icon, const Vec2& pos, const Vec2& size, const Color& color,
                       const Color& labelColor) {
    Button* button = UiKit::MakeButton(parent, name, "", pos, size, color, labelColor);
    const float iconSize = size.y * 0.52f;
    const float iconCentre = size.y * 0.62f;
    Text* glyph = icon.empty() ? nullptr
                               : MaterialIcons::Create("Icon", icon, button->transform(), iconSize,
                                                       labelColor);
    if (glyph) {
        glyph->SetRaycastTarget(false);
        UiKit::Place(glyph->gameObject(), {0, 0.5f}, {0, 0.5f}, {iconCentre, 0},
                     {iconSize, iconSize});
    }
    if (Text* label = UiKit::ButtonLabel(button)) {
        // Beside an icon the label takes the space from the icon's right edge to the far end
        // and centres in it, so a long translation shrinks instead of running into the icon.
        const float right = size.y * 0.3f;
        const float left = glyph ? iconCentre + iconSize * 0.5f + size.y * 0.12f : right;
        // The anchors span the button, so the offset and negative size act as insets. For a 496 by
        // 96 button with an icon, left is 96 and right 28.8: the label shifts by 33.6 and is 371.2
        // wide, running from 96 to 467.2. Without an icon both insets are equal and the label
        // stays centred.
        UiKit::Place(label->gameObject(), {0, 0}, {1, 1}, {(left - right) * 0.5f, 0},
                     {-(left + right), -8});
        UiKit::Localize(label, key);
    }
    return button;
}

GameObject* MakeBadge(Transform* parent, std::string_view icon, const Vec2& pos, float diameter,
                      const Color& color) {
    // Half the diameter as corner radius makes the square panel round.
    Image* disc = UiKit::MakePanel(parent, "Badge", pos, {diameter, diameter}, color, diameter / 2);
    disc->SetRaycastTarget(false);
    if (Text* glyph = MaterialIcons::Create("Icon", icon, disc->transform(), diameter * 0.56f,
                                            UiKit::kWhite)) {
        glyph->SetRaycastTarget(false);
        UiKit::Stretch(glyph->gameObject());
    }
    return disc->gameObject();
}

}  // namespace tg::PanelKit
