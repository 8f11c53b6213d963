/*
 * Builds the share panel and takes its two pictures. Create lays out the objects and fills the
 * fields while the root is inactive; Awake then sets the file path, and Start hooks up the buttons
 * and hides the panel. SetOnUI starts the first snapshot, which renders the game camera and puts
 * the result in the frame; the share button starts the second, which renders the UI with that
 * framed result in it and passes the file on. Both snapshots wait for the end of the frame, crop
 * with ShareSnapshotRect and write to the same path, so the later one replaces the earlier.
 */
#include "ui/play/ShareUIController.h"

#include <filesystem>

#include "app/AndroidBackButtonManager.h"
#include "app/GameManager.h"
#include "app/LocalizationManager.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/BoundAction.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/ShareActionController.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTexture.h"
#include "model/GameData.h"
#include "ui/play/PanelKit.h"
#include "ui/play/ShareSnapshotRect.h"

namespace tg {
namespace {

// No callback object is kept: SetOnUI and CloseUI each bind a new one, so removal depends on two
// bindings of the same panel and method counting as equal.
AndroidBackButtonManager::VoidCallback BackHandler(ShareUIController* panel) {
    return BoundAction::Bind<&ShareUIController::BackButtonEvent>(panel);
}

// The framed picture: the polaroid's own shape (1 : 1.6163), raised above the share button.
constexpr Vec2 kPictureSize{420, 679};
// With this offset the picture spans y from -269.5 to 409.5 about the screen's centre. The title
// and share button are placed from the same constants, so they move along with it; the button's
// top edge stays 40 units below the picture.
constexpr float kPictureY = 70;
// The white frame over the picture's edges, wider at the bottom where the caption sits.
constexpr float kFrame = 18;
// The strips lie inside the picture and hide its edges: of 420 x 679, a window of 384 x 569 stays
// visible.
constexpr float kFrameBottom = 92;

// "Egypt · Normal": the country and difficulty of the game on the board.
std::string Caption() {
    // Without a localization manager or player record the caption is empty, and the panel still
    // opens.
    const LocalizationManager* loc = LocalizationManager::_instance;
    if (!loc || !GameData::_playerStat) return {};
    const PlayerStatistics& record = *GameData::_playerStat;
    return loc->GetCountryName(record._selectedCountry) + " \u00b7 " +
           loc->GetDifficultyName(record._selectedDifficulty);
}

}  // namespace

ShareUIController* ShareUIController::Create(Transform* canvas, Camera* mainCamera) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("ShareUI", canvas);
    Stretch(root);
    // Darker than other panels' dim: the result under it would crowd the picture.
    MakeBackdrop(root->transform())->SetColor({kShade.r, kShade.g, kShade.b, 0.85f});

    PanelKit::MakeTitle(root->transform(), "TitleText", TextKeys::Share_Title,
                        {0, kPictureY + kPictureSize.y / 2 + 60}, PanelKit::kCardWidth, 46)
        ->SetColor(kWhite);
    // The picture lies on the screen's centre line: its snapshot is read from there.
    GameObject* picture = GameObject::CreateUI("Polaroid", root->transform());
    // The central anchors matter as well as the position: PictureSnapshot reads
    // anchoredPosition().y as an offset from the canvas centre.
    Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kPictureY}, kPictureSize);
    auto* raw = picture->AddComponent<RawImage>();
    raw->SetColor(kWhite);
    const Vec2 half = kPictureSize * 0.5f;
    struct Strip {
        const char* name;
        Vec2 pos, size;
    };
    // Positions are strip centres relative to the picture's centre. With half.y = 339.5 the top
    // strip sits at 330.5 and the bottom one at -293.5. Being children of the picture, the strips
    // move with it.
    for (const Strip& s :
         {Strip{"FrameTop", {0, half.y - kFrame / 2}, {kPictureSize.x, kFrame}},
          Strip{"FrameLeft", {-half.x + kFrame / 2, 0}, {kFrame, kPictureSize.y}},
          Strip{"FrameRight", {half.x - kFrame / 2, 0}, {kFrame, kPictureSize.y}},
          Strip{"FrameBottom", {0, -half.y + kFrameBottom / 2}, {kPictureSize.x, kFrameBottom}}}) {
        GameObject* strip = GameObject::CreateUI(s.name, picture->transform());
        Place(strip, {0.5f, 0.5f}, {0.5f, 0.5f}, s.pos, s.size);
        strip->AddComponent<Image>()->SetColor(kPaper);
    }
    Text* caption =
        MakeLabel(picture->transform(), "CaptionText", "", {0, -half.y + kFrameBottom / 2},
                  {kPictureSize.x - 2 * kFrame, kFrameBottom - 20}, 32, kInk);

    // In the screen's corner, clear of the picture the share takes.
    Button* close =
        MakeIconButton(root->transform(), "CloseButton", "close", {0, 0}, 84, kInk, kWhite);
    Place(close->gameObject(), {1, 1}, {1, 1}, {-72, -72}, {84, 84});
    Button* share =
        PanelKit::MakeWideButton(root->transform(), "ShareButton", TextKeys::Button_Share, "share",
                                 {0, kPictureY - half.y - 90}, {420, 100}, kAccent);
    share->SetPrimary(true);

    PanelController::AddPanelAnimation(root);
    // The root stays inactive until the fields are set, because Start adds listeners only to
    // buttons it finds there.
    root->SetActive(false);
    auto* panel = root->AddComponent<ShareUIController>();
    panel->_closeButton = close;
    panel->_instaButton = share;
    panel->_rawImage = raw;
    panel->_captionText = caption;
    panel->_canvas = canvas->gameObject()->rectTransform();
    panel->_mainCamera = mainCamera;
    root->SetActive(true);
    return panel;
}

void ShareUIController::Awake() {
    _instance = this;
    _screenShotPath = Engine::CacheDir().string() + kFileName;
}

// Clears the pointer only if it is still this panel's, so destroying an old panel does not
// unregister a newer one.
void ShareUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ShareUIController::Start() {
    if (_closeButton)
        _closeButton->AddListener([this] {
            PanelKit::Click();
            CloseUI();
        });
    if (_instaButton) _instaButton->AddListener([this] { OnShareButton(); });
    // ClosePanel rather than CloseUI: no back handler has been registered yet, so there is none to
    // remove.
    ClosePanel();
}

void ShareUIController::SetOnUI() {
    SetOnPanel(true);
    if (_captionText) {
        // Refilled at each opening, since the country, difficulty and language may have changed
        // since the last one.
        _captionText->SetText(Caption());
        if (const LocalizationManager* loc = LocalizationManager::_instance)
            _captionText->SetFont(loc->GetRegularFont());
    }
    // The snapshot runs at the end of the frame; until then the frame still holds whatever texture
    // an earlier opening left.
    StartSequence(kPolaroidSequence, PolaroidSnapshot());
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void ShareUIController::CloseUI() {
    ClosePanel();
    // Reads the manager's pointer directly and tests it, so closing also works when there is no
    // manager.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
}

void ShareUIController::BackButtonEvent() {
    CloseUI();
}

void ShareUIController::OnShareButton() {
    PanelKit::Click();
    StartSequence(kPictureSequence, PictureSnapshot());
    // The press counts towards the share mission, whatever the share then does.
    if (GameManager* manager = GameManager::GetSharedInstance())
        manager->ProgressMission(Enums::MissionType::Share, 0, 0);
}

// Renders the game camera into an off-screen target instead of reading the screen, where this
// panel is already open.
Sequence ShareUIController::PolaroidSnapshot() {
    co_await EndOfFrame{};
    // A 1080 x 2340 screen gives a strip of 1080 x 1745 at x = 0. A 1920 x 1080 window leaves the
    // side rule a negative width, so the fallback gives 668 x 1080, starting near x = 626.
    const ShareSnapshotRect r = ShareSnapshotRect::Polaroid(Screen::width(), Screen::height());
    RenderTexture target(Screen::width(), Screen::height(), 24);
    if (_mainCamera) {
        // The camera gets its own target back right after the render. `target` is a local, so
        // leaving it set would keep the camera pointing at a destroyed texture.
        RenderTexture* own = _mainCamera->targetTexture();
        _mainCamera->SetTargetTexture(&target);
        Renderer::RenderCamera(_mainCamera);
        _mainCamera->SetTargetTexture(own);
    }
    const Texture2D polaroid = Renderer::ReadPixels(&target, static_cast<int>(r.x),
                                                    static_cast<int>(r.y), r.width, r.height);
    // The panel shows the pixels from memory, so the polaroid appears even if writing the file
    // fails.
    if (_rawImage)
        _rawImage->SetTexture(
            UiTexture::FromRgb(polaroid.width(), polaroid.height(), polaroid.pixels()));
    WritePicture(polaroid);
}

Sequence ShareUIController::PictureSnapshot() {
    co_await EndOfFrame{};
    // Without the image or the canvas there is nothing to measure, so the sequence ends with no
    // file written and no share started.
    if (!_rawImage || !_canvas) co_return;
    const RectTransform::Rect canvas = _canvas->rect();
    RectTransform* image = _rawImage->gameObject()->rectTransform();
    const RectTransform::Rect shown = image->rect();
    // Scales canvas units to pixels on each axis separately. On a 750 x 1334 canvas shown at 1500
    // x 2668, the 420 x 679 picture at height 70 becomes 840 x 1358 pixels at (330, 795), with y
    // counted from the bottom.
    const ShareSnapshotRect r =
        ShareSnapshotRect::Picture(Screen::width(), Screen::height(), canvas.width, canvas.height,
                                   shown.width, shown.height, image->anchoredPosition().y);
    RenderTexture target(Screen::width(), Screen::height(), 24);
    // Draws the UI rather than the game camera, so the frame strips and the caption over the
    // polaroid become part of the picture.
    UiRenderer::RenderInto(target);
    const Texture2D picture = Renderer::ReadPixels(&target, static_cast<int>(r.x),
                                                   static_cast<int>(r.y), r.width, r.height);
    WritePicture(picture);
    ShareActionController::ShareActionWithScreenShot("", "", _screenShotPath);
}

bool ShareUIController::WritePicture(const Texture2D& picture) {
    // The cache folder is the desktop's to empty; it may be gone since the game started.
    std::error_code ec;
    // The error_code overload does not throw. A folder that already exists is no error, and one
    // that cannot be made shows up as a failed save below.
    std::filesystem::create_directories(std::filesystem::path(_screenShotPath).parent_path(), ec);
    if (PngCodec::Save(picture, _screenShotPath)) return true;
    Debug::LogWarning("ShareUIController: the picture could not be written to " + _screenShotPath);
    return false;
}

}  // namespace tg
