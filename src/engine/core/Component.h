#pragma once
// Component: behaviour attached to a GameObject. The engine calls its lifecycle operations:
//   Awake        once, when it is added to an active object (or the object first becomes active)
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   Start        once, before its first Update
//   Update       every frame while enabled and active; LateUpdate after tweens
//   OnDisable    when it stops being enabled or active
//   OnDestroy    when it is destroyed (end of frame), if it ever woke up
//   OnApplicationPause(true/false) when the application goes to the background and back
//   OnApplicationFocus(false/true) when the window loses the keyboard's focus and gets it back
#include <string>

#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace tg {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The window lost (false) or got back (true) the keyboard's focus.
    virtual void OnApplicationFocus(bool /*focused*/) {}

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component; they end when it is destroyed or its object
    // is deactivated. Starting on an inactive object logs an error and does nothing.
    void StartSequence(const std::string& name, Sequence sequence);
    void StopSequence(const std::string& name);
    void StopAllSequences();
    bool IsSequenceRunning(const std::string& name) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable called and OnDisable not yet
};

}  // namespace tg

// Users of Component always get GameObject too (templates above need it).
#include "engine/core/GameObject.h"
