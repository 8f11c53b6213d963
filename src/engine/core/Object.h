#pragma once
// Object: the base of GameObject and Component. Each carries a life token; Ref<T> is a weak
// handle that turns false once the object is destroyed, so sequences, tweens and callbacks
// never touch a dead object.
#include <memory>
#include <string>

namespace tg {

class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy() was called on it (it still exists until the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }
    std::weak_ptr<char> LifeToken() const { return _life; }

protected:
    friend class GameObject;
    friend class SceneManager;
    // Ends the object's life: every Ref to it reads false from now on.
    void EndLife() { _life.reset(); }
    bool _destroyPending = false;

private:
    std::shared_ptr<char> _life;
};

// Weak handle to an Object (or subclass). Reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p)
        : _ptr(p),
          _life(p ? p->LifeToken() : std::weak_ptr<char>{}) {}  // NOLINT: implicit by design
    T* get() const { return _life.expired() ? nullptr : _ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace tg
