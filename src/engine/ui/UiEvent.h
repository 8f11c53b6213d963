#pragma once
// UiEvent: a list of listeners that a widget calls (a button's click, a slider's new value).
// Listeners added while it is being invoked wait for the next time; one that throws is logged
// and the others still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace tg {

template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Callback fn) {
        _listeners.push_back({++_nextId, std::move(fn)});
        return _nextId;
    }
    void RemoveListener(int id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->id == id) {
                _listeners.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) {
        // A listener may add or remove listeners, or destroy the widget's object (the list lives
        // until the end of the frame): walk a copy.
        auto snapshot = _listeners;
        for (auto& l : snapshot) {
            if (!l.fn) continue;
            try {
                l.fn(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("UI listener failed: ") + e.what());
            }
        }
    }

private:
    struct Listener {
        int id;
        Callback fn;
    };
    std::vector<Listener> _listeners;
    int _nextId = 0;
};

}  // namespace tg
