/*
 * Builds the panel that announces received items and runs it from opening to closing. Create lays
 * out the backdrop, the card and one hidden-until-needed display per item type, then hands them to
 * the component. Each SetOnUI call reuses those displays: it hides them all, then shows, labels
 * and places the ones the rewards ask for. Opening registers a back-key handler and CloseUI, which
 * both the close button and the back key reach, takes it off again.
 */
#include "ui/play/ItemCountUIController.h"

#include <algorithm>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "ui/play/HudParticleGraphic.h"

namespace tg {
namespace {

constexpr Vec2 kCardSize{640, 520};
// Room kept free on each side of the card on narrow screens.
constexpr float kCardMargin = 12;

// Opening and closing each build their own callback here, so both must name the same method and
// panel for the removal to match the registration.
AndroidBackButtonManager::VoidCallback BackHandler(ItemCountUIController* panel) {
    return BoundAction::Bind<&ItemCountUIController::BackButtonEvent>(panel);
}

Text* CountLabel(GameObject* display) {
    Transform* t = display->transform()->Find("CountBgImage/Text");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

ParticleSystem* Effect(GameObject* display) {
    Transform* t = display->transform()->Find("ItemGetEffect");
    return t ? t->gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

}  // namespace

void ItemCountUIController::Awake() {
    _instance = this;
}

void ItemCountUIController::OnDestroy() {
    // Clears only its own entry; if another panel has already taken _instance, that one stays
    // reachable.
    if (_instance == this) _instance = nullptr;
}

void ItemCountUIController::Start() {
    // ClosePanel and not CloseUI, since no back handler has been registered yet.
    ClosePanel();
    if (_closeButton) _closeButton->AddListener([this] { CloseButtonEvent(); });
}

void ItemCountUIController::SetOnUI(const std::vector<RewardItem>& rewards) {
    SetOnPanel(true);
    FitCard();
    for (GameObject* display : _itemObj)
        if (display) display->SetActive(false);
    // The row's height comes from the layout, so only x is computed below.
    const float y = _itemObj[0] ? _itemObj[0]->rectTransform()->anchoredPosition().y : 0.0f;
    const auto n = static_cast<float>(rewards.size());
    // Expects each type at most once: two rewards of one type would share a display, and the later
    // one would set its count and place.
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const RewardItem& reward = rewards[i];
        const auto type = static_cast<int>(reward._itemType);
        GameObject* display =
            type >= 0 && type < kItemCount ? _itemObj[static_cast<std::size_t>(type)] : nullptr;
        if (!display) {
            Debug::LogError("ItemCountUIController: no display for item type " +
                            std::to_string(type));
            // The skipped reward still counts in i and n, so its slot stays empty in the row.
            continue;
        }
        display->SetActive(true);
        if (Text* label = CountLabel(display)) label->SetText("+" + std::to_string(reward._count));
        // Centres the row on x = 0: four rewards land at -240, -80, 80 and 240, a single one at 0.
        const float x = kItemSpacing * static_cast<float>(i) - kItemSpacing * 0.5f * (n - 1.0f);
        display->rectTransform()->SetAnchoredPosition({x, y});
        if (ParticleSystem* effect = Effect(display)) {
            // From the start, even if an earlier burst was cut short by a close.
            effect->Stop(true, true);
            effect->Play();
        }
    }
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void ItemCountUIController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void ItemCountUIController::BackButtonEvent() {
    CloseUI();
}

void ItemCountUIController::CloseButtonEvent() {
    PlaySimpleSound("Sounds/SFX/UI_button");
    CloseUI();
}

// Runs at every opening, so the card follows the current screen width. A width of 572 leaves room
// for 548, a scale of about 0.86; wide screens stop at 1, and the lower bound keeps the scale
// positive.
void ItemCountUIController::FitCard() {
    if (!_card) return;
    const float room = RectTransform::ScreenRectInUnits().width - 2.0f * kCardMargin;
    const float scale = std::clamp(room / kCardSize.x, 0.1f, 1.0f);
    _card->transform()->SetLocalScale(Vec3(scale, scale, 1.0f));
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using namespace UiKit;

constexpr float kDisplayY = 10;

// The sparkle of a received item: one burst of gold and white dots flying out and fading.
void MakeItemGetEffect(Transform* parent) {
    GameObject* go = GameObject::CreateUI("ItemGetEffect", parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 24}, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.9f;
    // No steady stream: the dots come from the two bursts below, 26 at once and 12 more after 0.12
    // seconds.
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 26}, {0.12f, 12}};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 12;
    ps->startSpeed = {170, 420};
    ps->startLifetime = {0.45f, 0.9f};
    ps->startSize = {7, 16};
    ps->startColor = {1.0f, 0.85f, 0.35f, 1};
    ps->startColor2 = {1, 1, 1, 1};
    ps->endColor = {1.0f, 0.9f, 0.55f, 0};
    ps->endSizeScale = 0.35f;
    ps->drag = 2.6f;
    ps->worldSpace = false;
    go->AddComponent<HudParticleGraphic>();
}

GameObject* MakeDisplay(Transform* parent, const std::string& name, std::string_view icon) {
    GameObject* display = GameObject::CreateUI(name, parent);
    Place(display, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kDisplayY}, {128, 180});
    // The corner radius is half the side, which makes the square a disc; the count's background
    // gets its rounded ends the same way, 23 for a height of 46.
    Image* disc = MakePanel(display->transform(), "IconImage", {0, 24}, {116, 116}, kCalm, 58);
    disc->SetRaycastTarget(false);
    if (Text* glyph = MaterialIcons::Create("Icon", icon, disc->transform(), 66, kWhite)) {
        glyph->SetRaycastTarget(false);
        Stretch(glyph->gameObject());
    }
    // CountLabel and Effect find these children by name. After a rename here they return null, and
    // the panel opens without counts or sparkles and logs nothing.
    Image* countBg =
        MakePanel(display->transform(), "CountBgImage", {0, -62}, {96, 46}, kAccent, 23);
    countBg->SetRaycastTarget(false);
    Text* count = MakeLabel(countBg->transform(), "Text", "+1", {0, 0}, {96, 46}, 30, kWhite);
    Stretch(count->gameObject());
    MakeItemGetEffect(display->transform());
    return display;
}

}  // namespace

ItemCountUIController* ItemCountUIController::Create(Transform* canvas) {
    GameObject* root = GameObject::CreateUI("ItemCountUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 20}, kCardSize);
    Text* title = MakeLabel(card->transform(), "TitleText", "", {0, 195}, {560, 70}, 42, kInk);
    title->SetFontStyle(FontStyle::Bold);
    Localize(title, TextKeys::Item_Received);

    // The order must follow the numeric values of ItemType, because SetOnUI uses the type as the
    // index.
    std::array<GameObject*, kItemCount> displays = {
        MakeDisplay(card->transform(), "Item_Undo", "undo"),
        MakeDisplay(card->transform(), "Item_Cleaner", "gavel"),
        MakeDisplay(card->transform(), "Item_ClearLowTier", "cleaning_services"),
        MakeDisplay(card->transform(), "Item_TierUp", "auto_fix_high")};

    Button* close = MakeButton(card->transform(), "CloseButton", "", {0, -185}, {280, 92});
    close->SetPrimary(true);
    Localize(ButtonLabel(close), TextKeys::Button_Close);

    PanelController::AddPanelAnimation(root);
    // The layout is complete before the panel wakes, as it would be in a stored scene.
    root->SetActive(false);
    auto* panel = root->AddComponent<ItemCountUIController>();
    // Set while the root is inactive, because Start attaches the click listener only if the button
    // is already there.
    panel->_closeButton = close;
    panel->_itemObj = displays;
    panel->_card = card->gameObject();
    root->SetActive(true);
    return panel;
}

}  // namespace tg
