#pragma once
// DesktopShareReceiver: the desktop's answer to a share request. A shared picture is copied into
// the user's pictures folder under a dated name, the player is told where it went, and the
// system's handler opens it. A plain text share is only logged.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace tg {

class DesktopShareReceiver : public NativeObject {
public:
    // The class name and the intent's keys the game uses.
    static constexpr const char* kClassName = "android.content.Intent";
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";
    static constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
    static constexpr const char* kExtraStream = "android.intent.extra.STREAM";

    // The toasts it sends: the text key, and the file or folder for the text's "*".
    static constexpr const char* kSavedToast = "Share_Saved";
    static constexpr const char* kFailedToast = "Share_Failed";

    // Tells the player a short message: a text key and its value.
    using Toast = std::function<void(std::string_view key, const std::string& value)>;
    // Opens a file with the system's handler.
    using Opener = std::function<void(const std::string&)>;

    DesktopShareReceiver(Toast toast, Opener opener);

    // "setAction", "setType", "putExtra" (key, value) and "startActivity".
    void Call(const std::string& method, const std::vector<NativeArg>& args) override;

    // The user's pictures folder: XDG_PICTURES_DIR from the environment, else from the user
    // folders file (user-dirs.dirs in XDG_CONFIG_HOME or ~/.config), else HOME, else the
    // working folder.
    static std::filesystem::path PicturesFolder();

private:
    void SharePicture(const std::filesystem::path& source);

    Toast _toast;
    Opener _opener;
    std::string _type;
    std::map<std::string, std::string> _extras;
};

}  // namespace tg
