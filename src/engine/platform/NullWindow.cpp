/*
 * Provides a window with no display, whose event poll only reports whether a close was requested,
 * and a base Resize that, like creation, passes the size straight to Screen.
 */
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"

namespace tg {
namespace {

class NullWindow final : public Window {
public:
    bool PollEvents() override { return !_closeRequested; }
    void RequestClose() override { _closeRequested = true; }
    void Present() override {}
    bool IsHeadless() const override { return true; }

private:
    bool _closeRequested = false;
};

}  // namespace

void Window::Resize(int width, int height) {
    Screen::SetSize(width, height);
}

std::unique_ptr<Window> CreateNullWindow(int width, int height) {
    Screen::SetSize(width, height);
    return std::make_unique<NullWindow>();
}

}  // namespace tg
