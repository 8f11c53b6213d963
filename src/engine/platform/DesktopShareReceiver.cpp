#include "engine/platform/DesktopShareReceiver.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/Debug.h"

namespace tg {

namespace {

std::string ArgText(const std::vector<NativeArg>& args, size_t index) {
    if (index >= args.size()) return {};
    if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
    return std::to_string(std::get<int>(args[index]));
}

// "Terraglob-2026-12-25_05-30-12.png": sorts by time and never holds a character a file system
// refuses.
std::string DatedName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "Terraglob-%Y-%m-%d_%H-%M-%S.png", &local);
    return text;
}

}  // namespace

DesktopShareReceiver::DesktopShareReceiver(Toast toast, Opener opener)
    : _toast(std::move(toast)), _opener(std::move(opener)) {}

void DesktopShareReceiver::Call(const std::string& method, const std::vector<NativeArg>& args) {
    if (method == "setAction") return;
    if (method == "setType") {
        _type = ArgText(args, 0);
    } else if (method == "putExtra") {
        _extras[ArgText(args, 0)] = ArgText(args, 1);
    } else if (method == "startActivity") {
        auto stream = _extras.find(kExtraStream);
        if (_type.rfind("image/", 0) == 0 && stream != _extras.end()) {
            SharePicture(stream->second);
        } else {
            Debug::Log("Share: " + _extras[kExtraText]);
        }
    } else {
        Debug::LogWarning("DesktopShareReceiver: unknown method " + method);
    }
}

std::filesystem::path DesktopShareReceiver::PicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return pictures;
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    return std::filesystem::current_path();
}

void DesktopShareReceiver::SharePicture(const std::filesystem::path& source) {
    const std::filesystem::path target = PicturesFolder() / DatedName();
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        Debug::LogWarning("DesktopShareReceiver: could not copy " + source.string() + " to " +
                          target.string() + ": " + error.message());
        if (_toast) _toast("Could not save the picture to " + target.parent_path().string());
        return;
    }
    if (_toast) _toast("Picture saved to " + target.string());
    if (_opener) _opener(target.string());
}

}  // namespace tg
