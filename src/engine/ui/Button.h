#pragma once
// Button: calls its click listeners when pressed and released on it while interactable.
// A non-interactable button still takes the pointer (nothing under it reacts) but does nothing.
#include <functional>

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tg {

class Button : public Selectable, public IPointerClickHandler {
public:
    using VoidCallback = std::function<void()>;

    UiEvent<>& onClick() { return _onClick; }
    // Shorthand for onClick().AddListener.
    int AddListener(VoidCallback fn) { return _onClick.AddListener(std::move(fn)); }

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it as a press and release at its centre would (a key or a pad button standing for
    // it): only while it is interactable, shown and under nothing else. True when it clicked.
    bool ClickIfReachable();
    bool Submit() override { return ClickIfReachable(); }

private:
    UiEvent<> _onClick;
};

}  // namespace tg
