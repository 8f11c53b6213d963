/*
 * Builds a five-page guide panel and drives its paging. Create lays the pages on a strip behind a
 * clipping view, each with a looping picture and a localized text. The current page index is the
 * shared state: the next button, the arrow keys and swipes set it, then SetTutorialUI redraws the
 * dots and the label while MoveStrip slides the strip. A drag runs StartDrag, OnDragStep and
 * DragEnd, and only when it began on the page view. SetOnUI also takes the back button and
 * switches the board's input off, and CloseUI undoes both.
 */
#include "ui/play/TutorialUIController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "ui/play/PanelKit.h"
#include "ui/play/PlaySceneManager.h"

namespace tg {
namespace {

// Opening and closing both build the callback here, so the one removed is bound to the same method
// and panel as the one set.
AndroidBackButtonManager::VoidCallback BackHandler(TutorialUIController* panel) {
    return BoundAction::Bind<&TutorialUIController::BackButtonEvent>(panel);
}

// Page width, page spacing and the strip's step all come from this one number. If they differed, a
// page would come to rest off centre in the view.
constexpr float kPage = TutorialUIController::_offset;
constexpr Vec2 kCardSize{PanelKit::kCardWidth, 860};
constexpr Vec2 kViewSize{kPage, 600};
constexpr float kSlideTime = 0.3f;
constexpr Color kDotOn{1, 1, 1, 1};
constexpr Color kDotOff{1, 1, 1, 96.0f / 255.0f};

constexpr std::string_view kPageKeys[TutorialUIController::kPageCount] = {
    TextKeys::Tuto_Page01, TextKeys::Tuto_Page02, TextKeys::Tuto_Page03, TextKeys::Tuto_Page04,
    TextKeys::Tuto_Page05};

// ---------------------------------------------------------------------------------------------
// The page pictures: a small board of the game's own pieces, played in a loop.

constexpr float kCell = 70;
constexpr float kGap = 8;
// Four cells and five gaps, since a gap also runs along each edge: 280 + 40 = 320 units.
constexpr float kBoardSide = 4 * kCell + 5 * kGap;

// Tier colours, warm sand to coral: a higher building reads hotter.
constexpr Color kTierColors[] = {{0.98f, 0.86f, 0.55f, 1},
                                 {0.97f, 0.7f, 0.4f, 1},
                                 {0.96f, 0.55f, 0.36f, 1},
                                 {0.86f, 0.38f, 0.36f, 1},
                                 {0.6f, 0.32f, 0.52f, 1}};

// The centre of board cell (col, row), row 0 at the top, in the board's units.
Vec2 Cell(float col, float row) {
    // Positions count from the board's middle, which lies 1.5 steps from the first column. A step
    // is 78, so Cell(0, 0) is (-117, 117) and Cell(3, 3) is (117, -117).
    const float step = kCell + kGap;
    return {(col - 1.5f) * step, (1.5f - row) * step};
}

Image* Piece(Transform* parent, const std::string& name, const Vec2& pos, const Vec2& size,
             const Color& color, float radius) {
    Image* image = UiKit::MakePanel(parent, name, pos, size, color, radius);
    // The pictures are only decoration: with raycasts off, a press on a piece is not caught by the
    // piece itself.
    image->SetRaycastTarget(false);
    return image;
}

// The board's slab with its sixteen empty tiles.
Image* MakeBoard(Transform* parent, const Vec2& pos) {
    Image* slab = Piece(parent, "Board", pos, {kBoardSide, kBoardSide}, UiKit::kCalm, 22);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            Piece(slab->transform(), "Tile", Cell(col, row), {kCell, kCell}, {1, 1, 1, 0.28f}, 12);
    return slab;
}

// A building of `tier` (1 up): a coloured block with its value, 2 to the tier.
Image* MakeBlock(Transform* board, int tier, const Vec2& pos) {
    // Tiers start at 1 but colours at 0, so tier 1 takes the first colour. The remainder keeps the
    // index in the table: with five colours, tier 6 would start over at the first.
    const Color& color = kTierColors[(tier - 1) % std::size(kTierColors)];
    Image* block = Piece(board, "Block", pos, {kCell - 6, kCell - 6}, color, 12);
    Text* value = UiKit::MakeLabel(block->transform(), "Value", std::to_string(1 << tier), {0, 0},
                                   {kCell, kCell}, 30, UiKit::kInk);
    value->SetRaycastTarget(false);
    return block;
}

Text* MakeIcon(Transform* parent, std::string_view icon, const Vec2& pos, float size,
               const Color& color) {
    Text* glyph = MaterialIcons::Create("Icon", icon, parent, size, color);
    // Without a glyph there is nothing to place. The caller then gets null, which At and Scale
    // skip.
    if (!glyph) return nullptr;
    glyph->SetRaycastTarget(false);
    UiKit::Place(glyph->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {size, size});
    return glyph;
}

// Eased progress of `t` through [from, to]: 0 before, 1 after.
float Phase(float t, float from, float to) {
    // The clamp holds the value outside the range, and the cubic then starts and ends it at zero
    // speed. Phase(0.375, 0.3, 0.6) has u = 0.25 and gives 0.0625 * 2.5, about 0.16. `from` and
    // `to` must differ, or this divides by zero.
    const float u = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

Vec2 Lerp(const Vec2& a, const Vec2& b, float u) {
    return a + (b - a) * u;
}

void At(Component* c, const Vec2& pos) {
    if (c) c->gameObject()->rectTransform()->SetAnchoredPosition(pos);
}

void Scale(Component* c, float s) {
    if (c) c->transform()->SetLocalScale(Vec3(s, s, 1));
}

// Plays `frame` with t running 0 to 1 every `period` seconds, for as long as `owner` lives.
void Loop(Component* owner, float period, std::function<void(float)> frame) {
    // The first pose is drawn at once, so the pieces do not wait for the tween's first step to
    // take their places. It has to come before the move below, which gives `frame` away.
    frame(0);
    Tween::Value(owner, 0, 1, period, std::move(frame), Ease::Linear).SetLoops(-1);
}

// Swiping: the blocks of each row slide to the left wall behind a pointing hand.
void SwipePicture(Transform* page, const Vec2& pos) {
    Image* slab = MakeBoard(page, pos);
    Transform* board = slab->transform();
    struct Slide {
        Image* block;
        Vec2 from, to;
    };
    // Each block has a row to itself, so all three can run to column 0 without meeting another.
    // `from` repeats the cell the block is made in, so the loop starts where the block was placed.
    const std::array<Slide, 3> slides{{{MakeBlock(board, 1, Cell(2, 0)), Cell(2, 0), Cell(0, 0)},
                                       {MakeBlock(board, 2, Cell(3, 2)), Cell(3, 2), Cell(0, 2)},
                                       {MakeBlock(board, 1, Cell(1, 3)), Cell(1, 3), Cell(0, 3)}}};
    Text* hand = MakeIcon(board, "arrow_back", {0, 0}, 90, UiKit::kWhite);
    Loop(slab, 2.4f, [slides, hand](float t) {
        // In the 2.4 second loop the slide runs from 0.72 to 1.44 seconds and the hand has faded
        // out by 1.92. The remaining time shows the finished row before everything jumps back.
        const float u = Phase(t, 0.3f, 0.6f);
        for (const Slide& s : slides) At(s.block, Lerp(s.from, s.to, u));
        At(hand, {Lerp({110, 0}, {-110, 0}, u)});
        if (hand) hand->SetColor({1, 1, 1, 1 - Phase(t, 0.6f, 0.8f)});
    });
}

// Merging: two blocks of one tier meet and become one of the next tier.
void MergePicture(Transform* page, const Vec2& pos) {
    Image* slab = MakeBoard(page, pos);
    Transform* board = slab->transform();
    Image* a = MakeBlock(board, 2, Cell(1, 1));
    Image* b = MakeBlock(board, 2, Cell(3, 1));
    // The result is made in advance on the target cell and kept hidden until the two blocks meet,
    // so the loop only switches objects on and off and creates none.
    Image* merged = MakeBlock(board, 3, Cell(0, 1));
    MakeBlock(board, 1, Cell(2, 3));
    Loop(slab, 2.4f, [a, b, merged](float t) {
        // Both blocks take the same time, although `a` crosses one column and `b` three, so they
        // arrive together.
        const float u = Phase(t, 0.25f, 0.5f);
        At(a, Lerp(Cell(1, 1), Cell(0, 1), u));
        At(b, Lerp(Cell(3, 1), Cell(0, 1), u));
        // This is the moment the slide above ends. Changing one of the two numbers alone would
        // swap the blocks before they arrive or leave them waiting on the cell.
        const bool met = t >= 0.5f;
        a->gameObject()->SetActive(!met);
        b->gameObject()->SetActive(!met);
        merged->gameObject()->SetActive(met);
        // A small pop as the new building lands.
        Scale(merged, 1 + 0.25f * std::sin(3.14159f * Phase(t, 0.5f, 0.65f)));
    });
}

// The landmark: after each move a new building appears; the tiers climb to the landmark.
void LandmarkPicture(Transform* page, const Vec2& pos) {
    Image* slab = MakeBoard(page, pos + Vec2(0, -20));
    Transform* board = slab->transform();
    // The bottom row reads 2, 4, 8, 16 from left to right.
    for (int tier = 1; tier <= 4; ++tier) MakeBlock(board, tier, Cell(tier - 1, 3));
    Image* fresh = MakeBlock(board, 1, Cell(2, 1));
    Image* badge = Piece(page, "Landmark", pos + Vec2(kBoardSide / 2 - 10, kBoardSide / 2 - 30),
                         {110, 110}, UiKit::kAccent, 55);
    MakeIcon(badge->transform(), "emoji_events", {0, 0}, 64, UiKit::kWhite);
    Loop(badge, 2.0f, [fresh, badge](float t) {
        // The new block is scaled to nothing until 0.2 seconds into the 2 second loop and is full
        // size at 0.6.
        Scale(fresh, Phase(t, 0.1f, 0.3f));
        // One whole sine wave per loop, between 0.88 and 1.12, ends at the size it began with, so
        // the repeat shows no jump.
        Scale(badge, 1 + 0.12f * std::sin(6.28318f * t));
    });
}

// The items: undo, knock down, clear away and raise a tier, lit one after another.
void ItemsPicture(Transform* page, const Vec2& pos) {
    Image* slab = MakeBoard(page, pos + Vec2(0, 20));
    Transform* board = slab->transform();
    MakeBlock(board, 3, Cell(0, 0));
    MakeBlock(board, 1, Cell(1, 0));
    MakeBlock(board, 2, Cell(2, 1));
    MakeBlock(board, 1, Cell(3, 2));
    constexpr std::string_view kIcons[] = {"undo", "close", "refresh", "star"};
    std::array<Image*, 4> items{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Four buttons 100 units apart, centred under the board: their x offsets are -150, -50, 50
        // and 150.
        const Vec2 at = pos + Vec2((static_cast<float>(i) - 1.5f) * 100, -kBoardSide / 2 - 40);
        items[i] = Piece(page, "Item", at, {84, 84}, UiKit::kInk, 42);
        MakeIcon(items[i]->transform(), kIcons[i], {0, 0}, 48, UiKit::kWhite);
    }
    Loop(items[0], 3.2f, [items](float t) {
        // Each button is lit for a quarter of the loop. The cap matters at t = 1, where t * 4
        // would give 4, an index no button has, and the last frame would light none.
        const auto lit = static_cast<std::size_t>(std::min(t * 4, 3.999f));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool on = i == lit;
            items[i]->SetColor(on ? UiKit::kAccent : UiKit::kInk);
            Scale(items[i], on ? 1.15f : 1.0f);
        }
    });
}

// The missions: three progress bars fill and tick; the gift bobs beside them.
void MissionsPicture(Transform* page, const Vec2& pos) {
    constexpr float kBar = 280;
    std::array<Image*, 3> fills{};
    std::array<Image*, 3> ticks{};
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const Vec2 at = pos + Vec2(-60, 110 - static_cast<float>(i) * 110);
        Image* row = Piece(page, "Mission", at, {kBar + 110, 86}, UiKit::kCalm, 24);
        Piece(row->transform(), "Track", {-20, 0}, {kBar, 24}, {1, 1, 1, 0.35f}, 12);
        // Starts with no width at the left end of the track, which is centred at -20 and 280 wide,
        // so at x = -160.
        fills[i] = Piece(row->transform(), "Fill", {-20 - kBar / 2, 0}, {0, 24}, UiKit::kWhite, 12);
        // With the pivot on the left edge, a growing width extends the bar to the right only. A
        // centred pivot would spread it both ways from the track's end.
        fills[i]->gameObject()->rectTransform()->SetPivot({0, 0.5f});
        ticks[i] =
            Piece(row->transform(), "Done", {kBar / 2 + 20, 0}, {56, 56}, UiKit::kAccent, 28);
        MakeIcon(ticks[i]->transform(), "check", {0, 0}, 40, UiKit::kWhite);
    }
    Image* gift = Piece(page, "Gift", pos + Vec2(200, 0), {96, 96}, UiKit::kAccent, 48);
    MakeIcon(gift->transform(), "card_giftcard", {0, 0}, 60, UiKit::kWhite);
    Loop(gift, 3.0f, [fills, ticks, gift, pos](float t) {
        for (std::size_t i = 0; i < fills.size(); ++i) {
            // The bars fill in turn, each starting as the one above it ends: 0.1 to 0.3, 0.3 to
            // 0.5 and 0.5 to 0.7 of the loop.
            const float start = 0.1f + 0.2f * static_cast<float>(i);
            const float u = Phase(t, start, start + 0.2f);
            fills[i]->gameObject()->rectTransform()->SetSizeDelta({kBar * u, 24});
            // Phase is clamped, so it reaches exactly 1 once the bar's time is over, and the tick
            // then stays until the loop restarts.
            ticks[i]->gameObject()->SetActive(u >= 1);
        }
        // Two whole waves per loop, so the gift is back at its middle height when the loop starts
        // again.
        At(gift, pos + Vec2(200, 14 * std::sin(6.28318f * t * 2)));
    });
}

using PictureMaker = void (*)(Transform*, const Vec2&);
// Indexed by page like kPageKeys, so the order of both tables must match for a picture to stand
// above its own text.
constexpr PictureMaker kPictures[TutorialUIController::kPageCount] = {
    SwipePicture, MergePicture, LandmarkPicture, ItemsPicture, MissionsPicture};

}  // namespace

TutorialUIController* TutorialUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("TutorialUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());

    Image* card = MakePanel(root->transform(), "Card", {0, 0}, kCardSize);
    Transform* c = card->transform();
    Button* close =
        MakeIconButton(c, "CloseButton", "close", {kCardSize.x / 2 - 44, kCardSize.y / 2 - 44}, 64,
                       PanelKit::kSoft, kInk);

    // The view clips the strip to one page and takes the swipes.
    GameObject* view = MakeGroup(c, "PageView", {0, 70}, kViewSize);
    // Fully transparent: it shows nothing but gives the view an image of its own for the pointer
    // to hit between the pictures.
    view->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    view->AddComponent<RectMask2D>();
    GameObject* strip = MakeGroup(view->transform(), "TutorialImageAnchor", {0, 0}, kViewSize);

    auto* panelRoot = root;
    std::array<RectTransform*, kPageCount> pages{};
    for (int i = 0; i < kPageCount; ++i) {
        GameObject* page = MakeGroup(strip->transform(), "Page" + std::to_string(i + 1),
                                     {kPage * static_cast<float>(i), 0}, kViewSize);
        // The view is 600 high, from -300 to 300. The picture is centred in its upper part, and
        // the text takes the strip around -240 below it.
        kPictures[i](page->transform(), {0, 110});
        Text* text = MakeLabel(page->transform(), "Text", "", {0, -240}, {kPage - 60, 120}, 28);
        text->SetRaycastTarget(false);
        Localize(text, kPageKeys[i]);
        pages[static_cast<std::size_t>(i)] = page->rectTransform();
    }

    std::array<Ref<Image>, kPageCount> dots;
    for (int i = 0; i < kPageCount; ++i) {
        // The 2 is the index of the middle dot, so the row is centred: x runs from -72 to 72.
        // Another page count would need another middle.
        Image* dot =
            MakePanel(c, "Dot", {(static_cast<float>(i) - 2) * 36, -270}, {20, 20}, kDotOn, 10);
        dot->SetRaycastTarget(false);
        dots[static_cast<std::size_t>(i)] = dot;
    }
    // The dots are white: a dark pill behind them keeps them readable on the paper card.
    Image* dotBed = MakePanel(c, "DotBed", {0, -270}, {210, 40}, kInk, 20);
    dotBed->SetRaycastTarget(false);
    // Later siblings draw on top, and the pill is made after the dots. Moving it to the first
    // dot's place puts it beneath them all.
    dotBed->transform()->SetSiblingIndex(dots[0]->transform()->GetSiblingIndex());

    Button* next = PanelKit::MakeWideButton(c, "NextButton", TextKeys::Tuto_Next, "arrow_forward",
                                            {0, -360}, {PanelKit::kWideButton, 100}, kAccent);
    next->SetPrimary(true);

    PanelController::AddPanelAnimation(panelRoot);
    // The root stays inactive while the component is added and its fields are filled, so Start
    // finds the buttons it has to wire.
    root->SetActive(false);
    auto* panel = root->AddComponent<TutorialUIController>();
    panel->_closeButton = close;
    panel->_nextButton = next;
    if (Text* label = ButtonLabel(next))
        panel->_nextButtonText = label->gameObject()->GetComponent<TextLocalizationController>();
    panel->_tutorialImageAnchor = strip->rectTransform();
    panel->_tutorialRectTransform = pages;
    panel->_dotImage = dots;
    panel->_dragArea = view->rectTransform();
    root->SetActive(true);
    return panel;
}

void TutorialUIController::Awake() {
    _instance = this;
    // Left and right turn the pages while the tutorial is shown; Tab reaches its buttons.
    FocusNavigation::ClaimArrows(this, [this] {
        return isActiveAndEnabled() ? FocusNavigation::kHorizontal : FocusNavigation::kNoArrows;
    });
}

void TutorialUIController::OnDestroy() {
    // The claim's callback holds `this`, so it must not outlast the panel.
    FocusNavigation::ReleaseArrows(this);
    // Another panel may have put itself here since, and its entry must stay.
    if (_instance == this) _instance = nullptr;
}

void TutorialUIController::Start() {
    if (_closeButton) _closeButton->AddListener([this] { OnCloseButton(); });
    if (_nextButton) _nextButton->AddListener([this] { OnNextButton(); });
    TakeScreenWidthRatio();
    // ClosePanel, not CloseUI: nothing has been opened yet, so there is no back handler or board
    // input to give back.
    ClosePanel();
}

void TutorialUIController::TakeScreenWidthRatio() {
    const float screenWidth = static_cast<float>(Screen::width());
    // With a parent 1080 units wide on a 720 pixel screen the ratio is 1.5, so a 40 pixel swipe
    // moves the strip 60 units and stays under the finger.
    _screenWidthRatio = gameObject()->rectTransform()->ParentRect().width / screenWidth;
}

void TutorialUIController::SetOnUI() {
    SetOnPanel(true);
    _currIndex = 0;
    SetTutorialUI();
    // A slide still running from the last visit would carry the strip away from page 0 after it is
    // placed there.
    Tween::Kill(_tutorialImageAnchor);
    _tutorialImageAnchor->SetAnchoredPosition({0, 0});
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    // The arrows turn pages while the guide is open, so the board under it stays still.
    if (PlaySceneManager* driver = PlaySceneManager::_instance) {
        // The old state is kept because the board's input may already be off for another reason,
        // and closing must not switch it on then.
        _boardInputWasOn = driver->_isInputEnable;
        driver->_isInputEnable = false;
    }
}

void TutorialUIController::CloseUI() {
    ClosePanel();
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
    // Ends a swipe in progress, so drag events that still arrive after closing no longer move the
    // strip.
    _isDragging = false;
    if (PlaySceneManager* driver = PlaySceneManager::_instance; driver && _boardInputWasOn)
        driver->_isInputEnable = true;
    // Cleared so that a second close without an opening in between cannot switch the board's input
    // on.
    _boardInputWasOn = false;
}

void TutorialUIController::BackButtonEvent() {
    CloseUI();
}

void TutorialUIController::SetTutorialUI() {
    for (int i = 0; i < kPageCount; ++i)
        if (Image* dot = _dotImage[static_cast<std::size_t>(i)].get())
            dot->SetColor(i == _currIndex ? kDotOn : kDotOff);
    if (_nextButtonText)
        _nextButtonText->SetLocalizationString(_currIndex == kPageCount - 1 ? TextKeys::Tuto_View
                                                                            : TextKeys::Tuto_Next);
}

void TutorialUIController::OnNextButton() {
    PanelKit::Click();
    // Wraps round at the end: from index 4 the next page is 0. Swipes and arrows stop there
    // instead.
    _currIndex = _currIndex + 1 > kPageCount - 1 ? 0 : _currIndex + 1;
    MoveStrip(Ease::InOutQuad);
    SetTutorialUI();
}

void TutorialUIController::OnCloseButton() {
    PanelKit::Click();
    CloseUI();
}

void TutorialUIController::MoveStrip(Ease ease) {
    // Two slides on the strip would pull it to different pages, so the older one goes first. The
    // new one starts from wherever the strip stands now.
    Tween::Kill(_tutorialImageAnchor);
    // The strip moves against the page order: page 3 shows when it stands at -1650.
    Tween::AnchorPos(_tutorialImageAnchor, {-kPage * static_cast<float>(_currIndex), 0}, kSlideTime,
                     ease);
}

float TutorialUIController::PointerX() const {
    // Only differences between two of these values are used, so it does not matter that the screen
    // and the canvas count x from different origins.
    return Input::mousePosition().x * _screenWidthRatio;
}

int TutorialUIController::NearestPage() const {
    // Measures where the pages really are, not the index, so it also holds halfway through a drag.
    // With the strip at -300, page 0 is 300 units from the centre and page 1 is 250, so the result
    // is 1.
    const float centre = gameObject()->rectTransform()->CanvasBounds().center().x;
    int best = 0;
    float bestDistance = 0;
    for (int i = 0; i < kPageCount; ++i) {
        const RectTransform* page = _tutorialRectTransform[static_cast<std::size_t>(i)];
        const float distance = std::abs(page->CanvasBounds().center().x - centre);
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TutorialUIController::StartDrag() {
    TakeScreenWidthRatio();  // the window may have changed shape since the last drag
    // The finger takes over from a slide in progress; otherwise both would move the strip.
    Tween::Kill(_tutorialImageAnchor);
    _oldPosX = PointerX();
    // Without this, a drag that ends before its first step would be judged by the speed of the
    // previous swipe.
    _deltaX = 0;
}

void TutorialUIController::OnDragStep() {
    const float x = PointerX();
    // Positive when the finger moves left. From 500 to 470 it is 30, and the strip moves 30 to the
    // left with the finger.
    _deltaX = _oldPosX - x;
    _tutorialImageAnchor->SetAnchoredPosition(_tutorialImageAnchor->anchoredPosition() -
                                              Vec2(_deltaX, 0));
    _oldPosX = x;
    // The index follows the strip during the drag, so the dots change as soon as another page is
    // nearer. DragEnd counts its flick from this page.
    _currIndex = NearestPage();
    SetTutorialUI();
}

void TutorialUIController::DragEnd() {
    // Only the last step decides, as a measure of speed at release. With the strip at -300 the
    // index is already 1, and a last step of 30 to the left goes on to page 2. A step of exactly
    // 20 is no flick and settles on the nearest page.
    if (_deltaX < -kFlickUnits)
        _currIndex = std::max(0, _currIndex - 1);
    else if (_deltaX > kFlickUnits)
        _currIndex = std::min(_currIndex + 1, static_cast<int>(_dotImage.size()) - 1);
    else
        _currIndex = NearestPage();
    SetTutorialUI();
    MoveStrip(Ease::OutQuad);
}

void TutorialUIController::OnBeginDrag(PointerEventData& eventData) {
    // Only a swipe that starts on the pages turns them.
    GameObject* pressed = eventData.rawPointerPress.get();
    _isDragging = false;
    // Walks up from the pressed object, so a press on anything inside the page view counts. With
    // no pressed object the loop does not run and the drag is ignored.
    for (Transform* t = pressed ? pressed->transform() : nullptr; t; t = t->parent())
        if (t == _dragArea) _isDragging = true;
    if (_isDragging) StartDrag();
}

void TutorialUIController::OnDrag(PointerEventData&) {
    if (_isDragging) OnDragStep();
}

void TutorialUIController::OnEndDrag(PointerEventData&) {
    if (!_isDragging) return;
    // A drag refused at its start, or cut off by CloseUI, returns above, so the strip does not
    // slide for it.
    _isDragging = false;
    DragEnd();
}

void TutorialUIController::Update() {
    // Keys count only while the panel is active and at its local origin.
    if (!gameObject()->activeSelf() || transform()->localPosition() != Vec3(0)) return;
    // The arrows stop at the ends, as a swipe does.
    int step = 0;
    if (Input::GetKeyDown(KeyCode::RightArrow)) step = 1;
    // Checked second, so left wins when both keys go down in the same frame.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) step = -1;
    const int target = std::clamp(_currIndex + step, 0, kPageCount - 1);
    // Covers both no key and a key pressed at either end, so neither clicks nor restarts the
    // slide.
    if (target == _currIndex) return;
    PanelKit::Click();
    _currIndex = target;
    MoveStrip(Ease::InOutQuad);
    SetTutorialUI();
}

}  // namespace tg
