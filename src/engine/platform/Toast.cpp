/*
 * Logs each toast, then hands it to the installed presenter; without one, only the log line
 * remains.
 */
#include "engine/platform/Toast.h"

#include "engine/core/Debug.h"

namespace tg {

namespace {
Toast::Presenter& CurrentPresenter() {
    // Built on first use, so start-up order does not matter.
    static Toast::Presenter presenter;
    return presenter;
}
}  // namespace

void Toast::Show(std::string_view key, const std::string& value) {
    Debug::Log("Toast: " + std::string(key) + " " + value);
    if (const Presenter& presenter = CurrentPresenter()) presenter(key, value);
}

void Toast::SetPresenter(Presenter presenter) {
    CurrentPresenter() = std::move(presenter);
}

}  // namespace tg
