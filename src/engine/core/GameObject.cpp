/*
 * Builds objects in a scene, switches them and their subtrees on and off, finds them by path and
 * passes them between scenes. An object joins its scene before it gets a parent. Activity changes
 * compare the state of the whole parent chain before and after, and only a real difference sends
 * lifecycle calls through the subtree. Adding a component makes the same calls at once when the
 * object is active. The flags on each component keep Awake to one call and pair OnEnable with
 * OnDisable.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sequence/SequenceScheduler.h"

namespace tg {

GameObject::GameObject(std::string name, bool rect) : _name(std::move(name)) {
    if (rect)
        _transform = std::make_unique<RectTransform>(this);
    else
        _transform = std::make_unique<Transform>(this);
}

GameObject::~GameObject() = default;

// The scene takes ownership first, and the raw pointer stays valid because only the owning handle
// moves. Without a parent there must be an active scene, as the pointer is used unchecked.
GameObject* GameObject::CreateIn(std::string name, Transform* parent, bool rect) {
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), rect));
    GameObject* raw = owned.get();
    scene->Adopt(std::move(owned));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateIn(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    GameObject* go = CreateIn(std::move(name), parent, true);
    // A UI child starts on its parent's layer; at the root it keeps layer 0.
    if (parent) go->SetLayer(parent->gameObject()->layer());
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform.get(); t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent both readings are false, so only the object's own flag changes and
    // no component is called.
    bool before = activeInHierarchy();
    _activeSelf = active;
    bool after = activeInHierarchy();
    if (before != after) PropagateActivity(after);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    // An object follows its parent into the parent's scene (e.g. a child of a run-long object).
    Scene* target = _transform->parent() ? _transform->parent()->gameObject()->scene() : _scene;
    if (target && target != _scene) {
        // The subtree is listed in full before anything moves, parents ahead of children: A with
        // children B and C, and D under B, gives A, B, C, D. Indexing is needed because the list
        // grows while it is walked.
        std::vector<GameObject*> subtree{this};
        for (std::size_t i = 0; i < subtree.size(); ++i)
            for (Transform* c : subtree[i]->_transform->children())
                subtree.push_back(c->gameObject());
        for (GameObject* g : subtree) target->Adopt(g->_scene->Release(g));
    }
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool nowActive) {
    if (IsDestroyPending()) return;
    // Children first when disabling, parents first when enabling, as lifecycles nest.
    if (nowActive) {
        // Walks by index because an Awake or OnEnable may add components, which can move the
        // vector's storage.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->IsDestroyPending()) continue;
            // The flag is set before the call, so a nested activity change made inside Awake
            // cannot run it a second time. A component that is not enabled still gets its Awake
            // here.
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
            }
            // Activity is asked again because the Awake just run, or an earlier component, may
            // have switched the object off.
            if (c->_enabled && !c->_live && activeInHierarchy()) {
                c->_live = true;
                c->OnEnable();
            }
        }
        // By index: an OnEnable may add children, which then get their own calls.
        const auto& children = _transform->children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->gameObject()->_activeSelf)
                children[i]->gameObject()->PropagateActivity(true);
    } else {
        const auto& children = _transform->children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->gameObject()->_activeSelf)
                children[i]->gameObject()->PropagateActivity(false);
        for (auto& c : _components) {
            // Stands outside the live test, so it also runs for components that are disabled
            // themselves.
            SequenceScheduler::Stop(c.get(), "");
            if (c->_live) {
                c->_live = false;
                c->OnDisable();
            }
        }
    }
}

// The back pointer and the registration come before Awake, which may already use the object. On an
// inactive object neither call is made; PropagateActivity makes them when it becomes active.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    SceneManager::RegisterComponent(raw);
    if (activeInHierarchy() && !IsDestroyPending()) {
        raw->_awoken = true;
        raw->Awake();
        if (raw->_enabled && !raw->_live && activeInHierarchy() && !raw->IsDestroyPending()) {
            raw->_live = true;
            raw->OnEnable();
        }
    }
}

void GameObject::SetLayer(int layer, bool includeChildren) {
    _layer = layer;
    if (includeChildren)
        for (Transform* child : _transform->children()) child->gameObject()->SetLayer(layer, true);
}

// Marks the object, its components and all descendants. From then on lookups skip them and
// PropagateActivity returns at once.
void GameObject::MarkDestroyPending() {
    _destroyPending = true;
    for (auto& c : _components) c->_destroyPending = true;
    for (Transform* child : _transform->children()) child->gameObject()->MarkDestroyPending();
}

// Searches the active scene, then the persistent one. For "A/B/C" the first part is "A" and the
// rest, "B/C", is looked up below that root; without a slash the whole path is the name. A
// candidate that lacks the rest of the path, or is inactive when only active ones count, does not
// end the search: a later object of the same name can still match.
static GameObject* FindIn(std::string_view path, bool includeInactive) {
    Scene* scenes[] = {SceneManager::GetActiveScene(), SceneManager::PersistentScene()};
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Scene* scene : scenes) {
        if (!scene) continue;
        for (auto& obj : scene->objects()) {
            GameObject* g = obj.get();
            if (g->IsDestroyPending() || g->name() != first) continue;
            if (slash != std::string_view::npos && g->transform()->parent())
                continue;  // paths start at a root
            GameObject* found = g;
            if (slash != std::string_view::npos) {
                Transform* t = g->transform()->Find(path.substr(slash + 1));
                found = t ? t->gameObject() : nullptr;
            }
            if (found && !found->IsDestroyPending() &&
                (includeInactive || found->activeInHierarchy()))
                return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path, bool includeInactive) {
    return FindIn(path, includeInactive);
}

void Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyPending()) return;
    // A negative delay counts as zero, so the due time is never earlier than now.
    SceneManager::QueueDestroy(object, Time::time() + std::max(0.0f, delay));
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Given a child, this moves the whole tree it belongs to, since the climb to the root comes
    // first.
    Transform* root = object->transform()->root();
    GameObject* top = root->gameObject();
    Scene* persistent = SceneManager::PersistentScene();
    if (top->scene() == persistent) return;
    std::vector<GameObject*> subtree{top};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform()->children()) subtree.push_back(c->gameObject());
    for (GameObject* g : subtree) persistent->Adopt(g->scene()->Release(g));
}

}  // namespace tg
