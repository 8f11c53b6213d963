// The share panel: opening it writes the polaroid, each press of its share button writes the
// framed picture and sends one share with that file, and the back key closes it. Headless the
// pictures are black but keep their sizes and format; ShareLookTest sees them drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PanelFixture.h"
#include "app/ToastUIController.h"
#include "app/UiKit.h"
#include "engine/platform/DesktopShareReceiver.h"
#include "engine/platform/RecordingNativeBridge.h"
#include "engine/platform/Toast.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "model/GameData.h"
#include "ui/play/ShareUIController.h"

namespace tg::test {
namespace {

class ShareTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        NativeBridge::Set(&bridge);
    }
    void TearDown() override {
        NativeBridge::Set(nullptr);
        PanelFixture::TearDown();
    }
    // Builds the panel over the result and starts the scene with the clear result open.
    void OpenResult() {
        share = ShareUIController::Create(UiKit::MakeCanvas("ShareUI", 20)->transform(),
                                          Camera::main());
        share->_screenShotPath = (TempDir() / "TempScreenShot.png").string();
        StartScene();
        share->_mainCamera = camera;  // the scene's camera is made with the scene
        result->SetOnClearUI(true);
        RunFor(0.5);
    }
    // The picture file as the share would send it.
    Texture2D File() const {
        auto decoded = PngCodec::Load(share->_screenShotPath);
        EXPECT_TRUE(decoded) << "the picture file does not decode";
        return decoded ? *decoded : Texture2D(0, 0);
    }
    // The files handed to the platform's share, one per share sent.
    std::vector<std::string> SharedFiles() const {
        std::vector<std::string> files;
        for (const auto& call : bridge.calls())
            if (call.method == "putExtra" &&
                std::get<std::string>(call.args[0]) == DesktopShareReceiver::kExtraStream)
                files.push_back(std::get<std::string>(call.args[1]));
        return files;
    }
    int Starts() const {
        int n = 0;
        for (const auto& call : bridge.calls()) n += call.method == "startActivity";
        return n;
    }

    RecordingNativeBridge bridge;
    ShareUIController* share = nullptr;
};

TEST_F(ShareTest, OpeningWritesThePolaroidAndEachPressSharesTheFramedPicture) {
    // A share mission in slot 0 counts the presses.
    GameData::SetIsFirstMissionClear();
    GameData::SetMissionType(0, Enums::MissionType::Share);
    GameData::SetMissionProgress(0, 0);
    GameData::SetMaxMissionProgress(0, 5);
    OpenResult();
    Click(result->_shareButton.get());
    EXPECT_TRUE(Shown(share));
    Frames(1);  // the polaroid waits for the frame to be drawn
    {
        const Texture2D polaroid = File();
        EXPECT_EQ(polaroid.format(), TextureFormat::RGB24) << "no alpha in the file";
        EXPECT_EQ(polaroid.width(), 750);
        EXPECT_EQ(polaroid.height(), 1212);
    }
    EXPECT_EQ(Starts(), 0) << "opening the panel shares nothing";

    RunFor(0.5);
    Click(share->_instaButton.get());
    Frames(1);
    Click(share->_instaButton.get());
    Frames(1);
    EXPECT_EQ(Starts(), 2) << "one share per press";
    EXPECT_EQ(GameData::GetMissionProgress(0), 2) << "each press is a share mission step";
    EXPECT_EQ(SharedFiles(), std::vector<std::string>(2, share->_screenShotPath));
    // The framed picture replaced the polaroid: the picture's own size on this canvas.
    const Texture2D picture = File();
    EXPECT_EQ(picture.format(), TextureFormat::RGB24);
    const RectTransform::Rect shown = share->_rawImage->gameObject()->rectTransform()->rect();
    EXPECT_EQ(picture.width(), static_cast<int>(shown.width));
    EXPECT_EQ(picture.height(), static_cast<int>(shown.height));
    EXPECT_TRUE(Shown(share)) << "sharing leaves the panel open";
}

TEST_F(ShareTest, TheBackKeyAndTheCloseButtonCloseOnlyThePanel) {
    OpenResult();
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        share->SetOnUI();
        RunFor(0.5);
        if (byKey)
            PressBack();
        else
            Click(share->_closeButton.get());
        RunFor(0.5);
        EXPECT_TRUE(Hidden(share));
        EXPECT_TRUE(Shown(result)) << "the result stays under it";
        EXPECT_EQ(HandlerCount(BoundAction::Bind<&ShareUIController::BackButtonEvent>(share)), 0);
    }
    EXPECT_EQ(Starts(), 0);
}

// On the desktop the share copies the picture into the pictures folder and tells the player
// where, in their language, for a few seconds.
TEST_F(ShareTest, TheDesktopShareTellsThePlayerWhereThePictureWent) {
    class DesktopBridge : public NativeBridge {
    public:
        std::vector<std::string> opened;
        std::unique_ptr<NativeObject> Create(const std::string&) override {
            return std::make_unique<DesktopShareReceiver>(
                [](std::string_view key, const std::string& value) { Toast::Show(key, value); },
                [this](const std::string& file) { opened.push_back(file); });
        }
    } desktop;
    const std::filesystem::path pictures = TempDir() / "Pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    ToastUIController* toast = ToastUIController::Create();
    OpenResult();
    NativeBridge::Set(&desktop);
    share->SetOnUI();
    RunFor(0.5);
    Click(share->_instaButton.get());
    Frames(1);
    unsetenv("XDG_PICTURES_DIR");

    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(desktop.opened[0]).parent_path(), pictures);
    EXPECT_TRUE(PngCodec::Load(desktop.opened[0])) << "the copy is the picture";
    EXPECT_EQ(toast->shownText(), "Picture saved to " + desktop.opened[0]);
    RunFor(ToastUIController::kShowSeconds);
    EXPECT_EQ(toast->shownText(), "") << "the toast goes after a few seconds";
}

}  // namespace
}  // namespace tg::test
