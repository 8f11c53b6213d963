/*
 * Answers a share request by keeping what the game sets on an intent and acting on it when the
 * activity is started. Call stores the type and the extras, so both must be set before
 * "startActivity", which reads them and does not clear them. An image type with a stream extra
 * goes to SharePicture, which builds its target from PicturesFolder and DatedName, copies the
 * file, then reports through the toast and opener callbacks; anything else is logged as text.
 */
#include "engine/platform/DesktopShareReceiver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/core/Debug.h"

namespace tg {

namespace {

// A missing argument reads as empty text and an integer as its decimal digits, so a short argument
// list never indexes past its end.
std::string ArgText(const std::vector<NativeArg>& args, size_t index) {
    if (index >= args.size()) return {};
    if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
    return std::to_string(std::get<int>(args[index]));
}

// "Terraglob-2026-12-25_05-30-12-345.png", by the device's clock to the millisecond: sorts by
// time, two shares in one second stay two pictures, and never holds a character a file system
// refuses.
std::string DatedName() {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "Terraglob-%Y-%m-%d_%H-%M-%S", &local);
    // The date part is 29 characters and "-345.png" adds 8, so the 64 byte buffer leaves room;
    // padding to three digits keeps names in time order.
    std::snprintf(text + n, sizeof text - n, "-%03d.png", static_cast<int>(millis));
    return text;
}

// The pictures folder named in a user folders file: a line XDG_PICTURES_DIR="$HOME/Pictures"
// or with an absolute path. Empty when the file or the line is missing or malformed.
std::filesystem::path PicturesFromUserDirs(const std::filesystem::path& file,
                                           const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // Tests for a prefix, so a commented-out line does not match. The first match decides: if
        // it is malformed the search ends there.
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            // Drops the five characters of "$HOME": with home "/home/u", "$HOME/Pictures" becomes
            // "/home/u/Pictures".
            value = home + value.substr(5);
        }
        if (value.empty() || value.front() != '/') return {};
        return value;
    }
    return {};
}

// Unset and empty variables both come back empty, so callers need only one test.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DesktopShareReceiver::DesktopShareReceiver(Toast toast, Opener opener)
    : _toast(std::move(toast)), _opener(std::move(opener)) {}

void DesktopShareReceiver::Call(const std::string& method, const std::vector<NativeArg>& args) {
    // The desktop shows every picture with its own viewer, whichever app was named.
    if (method == "setAction" || method == "setPackage") return;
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
    if (std::string pictures = Environment("XDG_PICTURES_DIR"); !pictures.empty()) return pictures;
    const std::string home = Environment("HOME");
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        std::filesystem::path named = PicturesFromUserDirs(config + "/user-dirs.dirs", home);
        if (!named.empty()) return named;
    }
    if (!home.empty()) return home;
    return std::filesystem::current_path();
}

void DesktopShareReceiver::SharePicture(const std::filesystem::path& source) {
    const std::filesystem::path target = PicturesFolder() / DatedName();
    std::error_code error;
    // With an error code passed in, neither call throws. The copy sets `error` afresh, so a folder
    // that could not be made shows up as a failed copy.
    std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        Debug::LogWarning("DesktopShareReceiver: could not copy " + source.string() + " to " +
                          target.string() + ": " + error.message());
        if (_toast) _toast(kFailedToast, target.parent_path().string());
        return;
    }
    // Reached only after a good copy, so the opener never gets a missing picture. Either callback
    // may be empty, and calling an empty std::function would throw.
    if (_toast) _toast(kSavedToast, target.string());
    if (_opener) _opener(target.string());
}

}  // namespace tg
