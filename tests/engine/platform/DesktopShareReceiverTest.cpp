/*
 * Follows a shared picture from ShareActionController through NativeBridge to its end. In the
 * fixture's tests the bridge hands out a real DesktopShareReceiver, which copies the picture into
 * the pictures folder and reports through a toast and an opener that are only recorded. The last
 * two tests use a RecordingNativeBridge and check the calls made on it instead. The installed
 * bridge and the environment are shared by the process, so each test puts the bridge back to null
 * and the fixture restores HOME and XDG_CONFIG_HOME.
 */
#include "engine/platform/DesktopShareReceiver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PhotoAppShare.h"
#include "engine/platform/RecordingNativeBridge.h"
#include "engine/platform/ShareActionController.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// A bridge that hands out a real desktop receiver whose toast and opener are recorded.
class ReceiverBridge : public NativeBridge {
public:
    // Each toast as its key, a space and its value.
    std::vector<std::string> toasts;
    // The paths given to the opener; they are noted here and no viewer is started.
    std::vector<std::string> opened;
    // The requested class name is ignored, so any object asked for is a new receiver. Both
    // callbacks hold this bridge's address, so the bridge must outlive the receivers it makes.
    std::unique_ptr<NativeObject> Create(const std::string&) override {
        return std::make_unique<DesktopShareReceiver>(
            [this](std::string_view key, const std::string& value) {
                toasts.push_back(std::string(key) + " " + value);
            },
            [this](const std::string& p) { opened.push_back(p); });
    }
};

class DesktopShareReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the process id is in the name, so tests in one process reuse the folder; removing
        // it first clears what an earlier one left.
        _root = fs::temp_directory_path() / ("tg_share_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        _picture = _root / "TempScreenShot.png";
        std::ofstream(_picture) << "png bytes";
        NativeBridge::Set(&_bridge);
        Debug::ClearRecent();
    }
    void TearDown() override {
        // The bridge is a member of the fixture, so the global pointer must be cleared before the
        // fixture is destroyed.
        NativeBridge::Set(nullptr);
        unsetenv("XDG_PICTURES_DIR");
        RestoreEnv("HOME", _home);
        RestoreEnv("XDG_CONFIG_HOME", _config);
        // Taking an error code keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    // Keeps an unset variable apart from an empty one, so RestoreEnv can put back either state.
    static std::optional<std::string> Env(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void RestoreEnv(const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    fs::path _root;
    fs::path _picture;
    ReceiverBridge _bridge;
    // Read while the fixture is constructed, before a test body can change the variables.
    std::optional<std::string> _home = Env("HOME");
    std::optional<std::string> _config = Env("XDG_CONFIG_HOME");
};

TEST_F(DesktopShareReceiverTest, CopiesThePictureIntoThePicturesFolderAndOpensIt) {
    const fs::path pictures = _root / "Pictures";
    // The folder does not exist yet, so the receiver has to make it before copying.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    ShareActionController::ShareActionWithScreenShot("", "", _picture.string());

    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(_bridge.opened.size(), 1u);
    const fs::path copy = _bridge.opened[0];
    EXPECT_EQ(copy.parent_path(), pictures);
    EXPECT_EQ(copy.extension(), ".png");
    std::string content;
    std::getline(std::ifstream(copy), content);
    EXPECT_EQ(content, "png bytes");
    // The toast carries the full path of the copy, not just its folder. Comparing the whole list
    // also shows that there was exactly one.
    EXPECT_EQ(_bridge.toasts, std::vector<std::string>{"Share_Saved " + copy.string()});
}

TEST_F(DesktopShareReceiverTest, TwoSharesInOneSecondKeepTwoPictures) {
    const fs::path pictures = _root / "Pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    ShareActionController::ShareActionWithScreenShot("", "", _picture.string());
    // The file name goes down to the millisecond, so a short pause is enough to give the second
    // copy a name of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    // The source is overwritten between the shares, so the contents tell the copies apart and show
    // that the first does not follow its source.
    std::ofstream(_picture) << "second png";
    ShareActionController::ShareActionWithScreenShot("", "", _picture.string());

    ASSERT_EQ(_bridge.opened.size(), 2u);
    // "Terraglob-yyyy-MM-dd_HH-mm-ss-SSS.png": digits where the pattern has 9, the rest as shown.
    const std::string pattern = "Terraglob-9999-99-99_99-99-99-999.png";
    for (const std::string& opened : _bridge.opened) {
        const std::string name = fs::path(opened).filename().string();
        // Comparing lengths first keeps the index below inside both strings.
        bool matches = name.size() == pattern.size();
        // Stops at the first character that differs. The cast is needed because isdigit is
        // undefined for negative char values.
        for (std::size_t i = 0; matches && i < name.size(); ++i)
            matches = pattern[i] == '9' ? std::isdigit(static_cast<unsigned char>(name[i])) != 0
                                        : name[i] == pattern[i];
        EXPECT_TRUE(matches) << opened;
    }
    EXPECT_NE(_bridge.opened[0], _bridge.opened[1]);
    std::string first, second;
    std::getline(std::ifstream(_bridge.opened[0]), first);
    std::getline(std::ifstream(_bridge.opened[1]), second);
    EXPECT_EQ(first, "png bytes") << "the first picture is still there";
    EXPECT_EQ(second, "second png");
}

// Where the picture goes when the environment does not say: the user folders file, read as the
// desktop writes it, and the home folder when the file names no pictures folder it can use.
TEST_F(DesktopShareReceiverTest, PicturesFolderFollowsTheUserFoldersFile) {
    struct Case {
        const char* file;  // the user-dirs.dirs text; null for no file
        fs::path expected;
    };
    const fs::path home = _root / "home";
    // $HOME is replaced by the variable's value and an absolute path is taken as it stands. A
    // relative path, a missing closing quote, a file with only another folder's key and no file at
    // all each give the home folder itself.
    const Case cases[] = {
        {"# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", home},
        {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", home},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", home},
        {nullptr, home},
    };
    // This home folder is never created: only the path that comes back is compared.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (_root / "config").c_str(), 1);
    for (const Case& c : cases) {
        // Removes the previous case's file, so the null case really runs without one.
        fs::remove_all(_root / "config");
        if (c.file) {
            fs::create_directories(_root / "config");
            std::ofstream(_root / "config" / "user-dirs.dirs") << c.file;
        }
        EXPECT_EQ(DesktopShareReceiver::PicturesFolder(), c.expected)
            << (c.file ? c.file : "no file");
    }
}

TEST_F(DesktopShareReceiverTest, AFolderItCannotWriteGivesAToastAndALogLine) {
    // A plain file where the folder should be: no one can write into it, root included.
    const fs::path notAFolder = _root / "notAFolder";
    std::ofstream(notAFolder) << "x";
    setenv("XDG_PICTURES_DIR", notAFolder.c_str(), 1);
    ShareActionController::ShareActionWithScreenShot("", "", _picture.string());

    EXPECT_TRUE(_bridge.opened.empty());
    // On failure the toast names the folder that could not be used, since there is no copy to
    // name.
    EXPECT_EQ(_bridge.toasts, std::vector<std::string>{"Share_Failed " + notAFolder.string()});
    EXPECT_TRUE(Debug::RecentContains("could not copy"));
}

TEST(ShareActionControllerTest, AMissingFileIsLoggedAndSentWithoutTheImage) {
    RecordingNativeBridge bridge;
    NativeBridge::Set(&bridge);
    Debug::ClearRecent();
    ShareActionController::ShareActionWithScreenShot("t", "l", "/no/such/TempScreenShot.png");
    // Shared twice so that anything left over from the first share would show up as an extra start
    // in the count below.
    ShareActionController::ShareActionWithScreenShot("t", "l", "/no/such/TempScreenShot.png");
    NativeBridge::Set(nullptr);

    EXPECT_TRUE(Debug::RecentContains("File exist : False"));
    int starts = 0;
    for (const auto& call : bridge.calls()) {
        if (call.method == "startActivity") ++starts;
        if (call.method == "putExtra") {
            // Title and text may still go out as extras; only the image's key must be absent.
            EXPECT_NE(std::get<std::string>(call.args[0]), DesktopShareReceiver::kExtraStream);
        }
    }
    EXPECT_EQ(starts, 2) << "each share goes out once";
}

// The direct share to a photo app is the image share with the app named and no title or text;
// the desktop cannot tell whether such an app is there.
TEST(PhotoAppShareTest, NamesTheAppAndSendsOnlyThePicture) {
    RecordingNativeBridge bridge;
    NativeBridge::Set(&bridge);
    Debug::ClearRecent();
    const fs::path picture = fs::temp_directory_path() / "tg_photo_app.png";
    std::ofstream(picture) << "png";
    PhotoAppShare::PostToPhotoApp("not sent", picture.string());
    const bool installed = PhotoAppShare::IsPhotoAppInstalled();
    // Cleared while the local bridge is still alive, so the global pointer never dangles.
    NativeBridge::Set(nullptr);
    fs::remove(picture);

    std::vector<std::string> methods;
    for (const auto& call : bridge.calls()) {
        methods.push_back(call.method);
        if (call.method == "putExtra") {
            EXPECT_EQ(std::get<std::string>(call.args[0]), DesktopShareReceiver::kExtraStream);
        }
        if (call.method == "setPackage") {
            EXPECT_EQ(std::get<std::string>(call.args[0]), PhotoAppShare::Package());
        }
    }
    std::vector<std::string> expected = {"setAction", "setType", "putExtra", "startActivity"};
    // The package step is expected only when a package is named; index 2 puts it after setType and
    // before putExtra.
    if (!PhotoAppShare::Package().empty()) expected.insert(expected.begin() + 2, "setPackage");
    // The exact list allows a single putExtra, which the loop has tied to the picture, so the text
    // "not sent" was not passed on.
    EXPECT_EQ(methods, expected);
    EXPECT_FALSE(installed);
    EXPECT_TRUE(Debug::RecentContains("exception"));
}

}  // namespace
}  // namespace tg
