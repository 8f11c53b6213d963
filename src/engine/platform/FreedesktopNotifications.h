#pragma once
// FreedesktopNotifications: shows notifications through the desktop's freedesktop notification
// service on the session bus, by way of the gdbus tool.
#include <string>
#include <vector>

#include "engine/platform/NotificationService.h"

namespace tg {

class FreedesktopNotifications : public NotificationService {
public:
    void Show(const std::string& title, const std::string& text) override;

    // The command line that asks the service to show `title` with `text`; the desktop
    // scheduler runs the same one when a notification falls due.
    static std::vector<std::string> NotifyCommand(const std::string& title,
                                                  const std::string& text);
    // `text` as a quoted string literal of the bus tool's value syntax.
    static std::string Quote(const std::string& text);
};

}  // namespace tg
