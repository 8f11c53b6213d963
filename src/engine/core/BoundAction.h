#pragma once
// BoundAction: a parameterless action bound to one object and one of its operations.
// Two actions are equal when both the object and the operation are the same, so a caller can
// remove a registered action by building an equal one instead of keeping the original.
//
//   auto a = BoundAction::Bind<&Popup::BackButtonEvent>(popup);
//   a == BoundAction::Bind<&Popup::BackButtonEvent>(popup);   // true
//
// An action bound to an engine Object does nothing once that object is destroyed.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace tg {

class BoundAction {
public:
    BoundAction() = default;

    template <auto Method, class T>
    static BoundAction Bind(T* target) {
        BoundAction a;
        a._target = target;
        a._operation = &OperationTag<Method>::tag;
        a._fn = [target] { (target->*Method)(); };
        if constexpr (std::is_base_of_v<Object, T>) {
            a._life = static_cast<const Object*>(target)->LifeToken();
            a._tracksLife = true;
        }
        return a;
    }
    // A free action; it equals only copies of itself.
    static BoundAction FromFunction(std::function<void()> fn) {
        BoundAction a;
        a._fn = std::move(fn);
        a._identity = std::make_shared<char>(0);
        a._target = a._identity.get();
        return a;
    }

    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool operator==(const BoundAction& o) const {
        return _target == o._target && _operation == o._operation;
    }
    void operator()() const {
        if (!_fn || (_tracksLife && _life.expired())) return;
        _fn();
    }
    const void* target() const { return _target; }

private:
    template <auto Method>
    struct OperationTag {
        static inline const char tag = 0;
    };
    const void* _target = nullptr;
    const void* _operation = nullptr;
    std::function<void()> _fn;
    std::weak_ptr<char> _life;
    bool _tracksLife = false;
    std::shared_ptr<char> _identity;
};

}  // namespace tg
