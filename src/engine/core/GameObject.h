#pragma once
// GameObject: a named object in a scene with a Transform and components. Objects are owned
// by their scene; Destroy() takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace tg {

class Component;
class Scene;

class GameObject : public Object {
public:
    // Creates an active object in the parent's scene, or in the active scene at the root.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same, with a RectTransform (UI elements).
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform* transform() const { return _transform.get(); }
    // The RectTransform of a UI object, or null.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(_transform.get()); }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return _layer; }
    void SetLayer(int layer, bool includeChildren = false);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    // Depth-first over this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // An object by path from a root ("WorldUI/SettingButton"), or by name anywhere when the
    // path has no '/'. Only active objects, unless includeInactive.
    static GameObject* Find(std::string_view path, bool includeInactive = false);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend void Destroy(Object* object, float delay);
    GameObject(std::string name, bool rect);
    static GameObject* CreateIn(std::string name, Transform* parent, bool rect);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    // Sends Awake/OnEnable or OnDisable to the subtree after an activity change.
    void PropagateActivity(bool nowActive);
    void OnParentChanged(bool wasActiveInHierarchy);
    void MarkDestroyPending();

    std::string _name;
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    int _layer = 0;
    std::string _tag = "Untagged";
};

// Destroys an object or component at the end of this frame (or after `delay` seconds).
void Destroy(Object* object, float delay = 0.0f);
// Moves a root object and its children into the run-long scene.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace tg
