#pragma once
// NotificationService: shows a notification on the desktop now.
#include <string>

namespace tg {

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Shows `title` with `text`; a desktop without the service shows nothing.
    virtual void Show(const std::string& title, const std::string& text) = 0;
};

}  // namespace tg
