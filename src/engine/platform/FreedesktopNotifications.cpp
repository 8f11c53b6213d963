#include "engine/platform/FreedesktopNotifications.h"

#include "engine/core/Debug.h"
#include "engine/platform/ProcessRunner.h"

namespace tg {

std::string FreedesktopNotifications::Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::vector<std::string> FreedesktopNotifications::NotifyCommand(const std::string& title,
                                                                 const std::string& text) {
    // Notify(app name, replaces id, icon, summary, body, actions, hints, expire time), each
    // value typed so the tool needs no look at the service first; "--" ends the tool's options.
    return {"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
            "--object-path", "/org/freedesktop/Notifications", "--method",
            "org.freedesktop.Notifications.Notify",
            // A bus that never answers must not hold the game for long.
            "--timeout", "5", "--", Quote("Terraglob"), "uint32 0", Quote(""), Quote(title),
            Quote(text), "@as []", "@a{sv} {}", "int32 -1"};
}

void FreedesktopNotifications::Show(const std::string& title, const std::string& text) {
    if (RunProcess(NotifyCommand(title, text)) != 0)
        Debug::LogWarning("Notifications: the desktop did not show \"" + title + "\"");
}

}  // namespace tg
