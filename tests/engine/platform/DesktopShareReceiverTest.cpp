#include "engine/platform/DesktopShareReceiver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/RecordingNativeBridge.h"
#include "engine/platform/ShareActionController.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// A bridge that hands out a real desktop receiver whose toast and opener are recorded.
class ReceiverBridge : public NativeBridge {
public:
    std::vector<std::string> toasts;
    std::vector<std::string> opened;
    std::unique_ptr<NativeObject> Create(const std::string&) override {
        return std::make_unique<DesktopShareReceiver>(
            [this](const std::string& m) { toasts.push_back(m); },
            [this](const std::string& p) { opened.push_back(p); });
    }
};

class DesktopShareReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("tg_share_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        _picture = _root / "TempScreenShot.png";
        std::ofstream(_picture) << "png bytes";
        NativeBridge::Set(&_bridge);
        Debug::ClearRecent();
    }
    void TearDown() override {
        NativeBridge::Set(nullptr);
        unsetenv("XDG_PICTURES_DIR");
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    fs::path _root;
    fs::path _picture;
    ReceiverBridge _bridge;
};

TEST_F(DesktopShareReceiverTest, CopiesThePictureIntoThePicturesFolderAndOpensIt) {
    const fs::path pictures = _root / "Pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    ShareActionController::ShareActionWithScreenShot("", "", _picture.string());

    ASSERT_EQ(_bridge.opened.size(), 1u);
    const fs::path copy = _bridge.opened[0];
    EXPECT_EQ(copy.parent_path(), pictures);
    EXPECT_EQ(copy.extension(), ".png");
    std::string content;
    std::getline(std::ifstream(copy), content);
    EXPECT_EQ(content, "png bytes");
    ASSERT_EQ(_bridge.toasts.size(), 1u);
    EXPECT_NE(_bridge.toasts[0].find(copy.string()), std::string::npos);
}

TEST_F(DesktopShareReceiverTest, AFolderItCannotWriteGivesAToastAndALogLine) {
    // A plain file where the folder should be: no one can write into it, root included.
    const fs::path notAFolder = _root / "notAFolder";
    std::ofstream(notAFolder) << "x";
    setenv("XDG_PICTURES_DIR", notAFolder.c_str(), 1);
    ShareActionController::ShareActionWithScreenShot("", "", _picture.string());

    EXPECT_TRUE(_bridge.opened.empty());
    ASSERT_EQ(_bridge.toasts.size(), 1u);
    EXPECT_NE(_bridge.toasts[0].find("Could not save"), std::string::npos);
    EXPECT_TRUE(Debug::RecentContains("could not copy"));
}

TEST(ShareActionControllerTest, AMissingFileIsLoggedAndSentWithoutTheImage) {
    RecordingNativeBridge bridge;
    NativeBridge::Set(&bridge);
    Debug::ClearRecent();
    ShareActionController::ShareActionWithScreenShot("t", "l", "/no/such/TempScreenShot.png");
    ShareActionController::ShareActionWithScreenShot("t", "l", "/no/such/TempScreenShot.png");
    NativeBridge::Set(nullptr);

    EXPECT_TRUE(Debug::RecentContains("File exist : False"));
    int starts = 0;
    for (const auto& call : bridge.calls()) {
        if (call.method == "startActivity") ++starts;
        if (call.method == "putExtra") {
            EXPECT_NE(std::get<std::string>(call.args[0]), DesktopShareReceiver::kExtraStream);
        }
    }
    EXPECT_EQ(starts, 2) << "each share goes out once";
}

}  // namespace
}  // namespace tg
