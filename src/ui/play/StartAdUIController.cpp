/*
 * Offers one building as a start gift and puts it on the board if the player accepts. Create
 * builds the card and a separate preview rig, then activates the root; Start makes the preview
 * block in that rig and hides the panel. SetOnUI stores the offered tier, which drives the text
 * and the preview and is read again when yes is pressed. Both answers and the back key close the
 * panel through CloseUI, but only yes goes on to change the board.
 */
#include "ui/play/StartAdUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/LocalizationManager.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/core/Debug.h"
#include "engine/render/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/play/HudBuildingPreview.h"
#include "ui/play/PanelKit.h"

namespace tg {
namespace {

// Bound anew at each call, so removing the handler depends on equal bindings being recognised, not
// on a stored object.
AndroidBackButtonManager::VoidCallback BackHandler(StartAdUIController* panel) {
    return BoundAction::Bind<&StartAdUIController::BackButtonEvent>(panel);
}

}  // namespace

void StartAdUIController::Awake() {
    _instance = this;
}

void StartAdUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void StartAdUIController::Start() {
    if (_yesButton) _yesButton->AddListener([this] { YesButtonEvent(); });
    if (_noButton) _noButton->AddListener([this] { NoButtonEvent(); });
    // Needs the anchor and the templates, which Create fills in before it activates the root.
    CreateBuildingInfoBlock();
    ClosePanel();
}

// The block pointer stays null if there is no anchor or no block could be made; SetOnUI then opens
// the offer without setting a preview tier.
void StartAdUIController::CreateBuildingInfoBlock() {
    if (!_blockAnchor) return;
    if (BlockController* block =
            HudBuildingPreview::MakeBlock(_blockTemplates, _blockAnchor, "StartAdUIController"))
        _buildingInfoBlock = block;
}

void StartAdUIController::SetOnUI(int tier) {
    SetOnPanel(true);
    const Country country =
        GameData::_playerStat ? GameData::_playerStat->_selectedCountry : Country::Egypt;
    LocalizationManager* loc = LocalizationManager::_instance;
    std::string text = PanelKit::Localized(TextKeys::Pop_Gift_Highest02);
    // The text holds "*" for the tier number and "@" for the building name: tier 5 turns "*" into
    // "5". The number goes in first, so a "*" inside a building name would be left alone. Without
    // a localization manager the name is empty.
    text = LocalizationManager::ReplaceAll(text, "*", std::to_string(tier));
    text =
        LocalizationManager::ReplaceAll(text, "@", loc ? loc->GetBuildingName(country, tier) : "");
    if (_contentsText) _contentsText->SetText(text);
    _selectedTier = tier;
    // The tier is set before framing, because the preview frames the building it currently shows.
    if (_buildingInfoBlock) _buildingInfoBlock->SetTierImmediate(tier);
    if (_preview) _preview->FrameBuilding();
    AndroidBackButtonManager* back = AndroidBackButtonManager::GetSharedInstance();
    // Removed before being set, so that opening the panel again without closing it does not
    // register the handler twice.
    back->RemoveBackButtonEvent(BackHandler(this));
    back->SetBackButtonEvent(BackHandler(this));
}

void StartAdUIController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void StartAdUIController::BackButtonEvent() {
    CloseUI();
}

void StartAdUIController::YesButtonEvent() {
    PanelKit::Click();
    // The panel closes before the board is looked up, so it goes away even when there is no board.
    // Closing leaves _selectedTier as it was, and it is used just below.
    CloseUI();
    PlayBoardController* board = PlayBoardController::_instance;
    if (!board) {
        Debug::LogWarning("StartAdUIController: no board for the start gift");
        return;
    }
    board->RandomConstructBlock(_selectedTier);
    // Saved after the building is placed, so the recorded state includes the gift; the other way
    // round it would hold the board without it.
    board->SaveCurrentBlockState();
}

void StartAdUIController::NoButtonEvent() {
    PanelKit::Click();
    CloseUI();
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using namespace UiKit;

// Positions on the card are measured from its centre, so its edges are at y = 360 and -360. From
// the top come the title at 265, the preview frame from 215 to -35, the text from -65 to -155 and
// the buttons from -209 to -301.
constexpr Vec2 kCardSize{PanelKit::kCardWidth, 720};
constexpr float kPreviewSize = 230;
// The preview's rig: far from the board and from the HUD's own preview.
const Vec3 kRigPosition{-4000.0f, -4600.0f, 0.0f};

}  // namespace

StartAdUIController* StartAdUIController::Create(Transform* canvas) {
    GameObject* root = GameObject::CreateUI("StartAdUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 20}, kCardSize);
    Transform* c = card->transform();
    PanelKit::MakeBadge(c, "redeem", {0, kCardSize.y / 2}, 112, kAccent);
    PanelKit::MakeTitle(c, "TitleText", TextKeys::StartGift_Title, {0, 265}, 500, 44);
    Image* frame = MakePanel(c, "PreviewFrame", {0, 90}, {kPreviewSize + 20, kPreviewSize + 20},
                             PanelKit::kSoft, 30);
    GameObject* pictureObject = GameObject::CreateUI("BuildingPreview", frame->transform());
    Place(pictureObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPreviewSize, kPreviewSize});
    auto* picture = pictureObject->AddComponent<RawImage>();
    picture->SetColor(Color::Clear());  // until the picture exists
    picture->SetRaycastTarget(false);
    Text* contents =
        MakeLabel(c, "ContentsText", "", {0, -110}, {500, 90}, 28, {0.25f, 0.31f, 0.37f, 1});
    // Building names differ in length, so the text may shrink from 28 down to 18 to fit its 500 x
    // 90 box.
    contents->SetResizeTextForBestFit(true);
    contents->SetResizeTextSizes(18, 28);
    Button* no = PanelKit::MakeWideButton(c, "NoButton", TextKeys::Button_No, "", {-128, -255},
                                          {240, 92}, PanelKit::kSoft, kInk);
    Button* yes = PanelKit::MakeWideButton(c, "YesButton", TextKeys::Button_Yes, "", {128, -255},
                                           {240, 92}, kAccent);
    yes->SetPrimary(true);
    HudBuildingPreview* preview = HudBuildingPreview::Create(nullptr, picture, PanelKit::kSoft);
    preview->transform()->SetPosition(kRigPosition);

    PanelController::AddPanelAnimation(root);
    root->SetActive(false);  // wakes with its layout complete
    auto* panel = root->AddComponent<StartAdUIController>();
    panel->_contentsText = contents;
    panel->_yesButton = yes;
    panel->_noButton = no;
    // Each template captures its country by value, as it is called only later, after the loop has
    // ended. The index is cast straight to Country, so the array order must follow the enum's
    // values.
    for (std::size_t i = 0; i < panel->_blockTemplates.size(); ++i) {
        const auto country = static_cast<Country>(i);
        panel->_blockTemplates[i] = [country](const std::string& name, Transform* parent) {
            return BlockController::CreateBlock(name, parent, country);
        };
    }
    // The block hangs under the preview's own anchor, so moving the rig moves the building with
    // it.
    panel->_blockAnchor = preview->_anchor;
    panel->_preview = preview;
    root->SetActive(true);
    return panel;
}

}  // namespace tg
