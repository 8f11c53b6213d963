/*
 * Makes a play button with two looks and switches between them. Make attaches both badge sprites,
 * and SetLocked later finds them and the icon again through the button itself, so callers keep
 * only the button pointer.
 */
#include "world/RoundButton.h"

#include "app/SpriteChangeController.h"
#include "app/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "ui/play/HudSprites.h"

namespace tg::RoundButton {

Button* Make(Transform* parent, const std::string& name, const Vec2& pos, float diameter) {
    Button* button =
        UiKit::MakeIconButton(parent, name, "play_arrow", pos, diameter, UiKit::kAccent);
    // The sprites carry the colour.
    if (auto* image = button->gameObject()->GetComponent<Image>()) image->SetColor(UiKit::kWhite);
    auto* look = button->gameObject()->AddComponent<SpriteChangeController>();
    // The order matters: SetLocked picks index 0 for open and 1 for locked.
    look->_sprite = {HudSprites::CountBadge(diameter, UiKit::kAccent),
                     HudSprites::CountBadge(diameter, UiKit::kMuted)};
    if (Transform* icon = button->transform()->Find("Icon"))
        if (auto* glyph = icon->gameObject()->GetComponent<Text>()) glyph->SetColor(UiKit::kWhite);
    // Comes last because it needs the sprites set above.
    SetLocked(button, false);
    return button;
}

void SetLocked(Button* button, bool locked) {
    // A null button is ignored, so callers need not check for one.
    if (!button) return;
    if (auto* look = button->gameObject()->GetComponent<SpriteChangeController>())
        look->SetSprite(locked ? 1 : 0, true);
    if (Transform* icon = button->transform()->Find("Icon"))
        MaterialIcons::Apply(icon->gameObject()->GetComponent<Text>(),
                             locked ? "lock" : "play_arrow");
}

}  // namespace tg::RoundButton
