#pragma once
// Toast: a short message to the player about something the platform did (a picture saved, or
// not). The platform names the text by its key and gives one value for the text's "*"; the
// screen that shows toasts looks the text up in the player's language. Every toast is also
// logged, so one sent while no screen shows toasts is not lost.
#include <functional>
#include <string>
#include <string_view>

namespace tg {

class Toast {
public:
    // Shows the text of `key` with `value` in place of "*".
    using Presenter = std::function<void(std::string_view key, const std::string& value)>;

    static void Show(std::string_view key, const std::string& value);
    // The screen that shows toasts; an empty presenter leaves them to the log.
    static void SetPresenter(Presenter presenter);
};

}  // namespace tg
