#pragma once
// ForEachComponent: calls `fn` with each live component of type T on an object, in order,
// without building a list (the UI walks every object each frame).
#include "engine/core/GameObject.h"

namespace tg {

template <class T, class F>
void ForEachComponent(const GameObject* go, F&& fn) {
    for (const auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) fn(t);
}

// The first live component of type T that is enabled, or null.
template <class T>
T* FirstEnabled(const GameObject* go) {
    for (const auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending() && c->enabled())
            return t;
    return nullptr;
}

}  // namespace tg
