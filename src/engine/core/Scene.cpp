/*
 * Owns the active and the persistent scene, calls the components' frame callbacks and tears
 * objects down. It all works on one shared World: scenes own the GameObjects, while a flat list of
 * component pointers sets the order of the callbacks. Destroys and loads requested during a frame
 * are only noted there, and ProcessDestroys and ProcessPendingLoad carry them out later. Tearing
 * an object down runs its callbacks, then ends its life tokens, and frees its memory last.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchBuffers.h"
#include "engine/sequence/SequenceScheduler.h"

namespace tg {
namespace {

struct PendingDestroy {
    Object* object;
    // Tells whether `object` may still be touched: the object can be freed by another route while
    // its entry waits in the queue.
    std::weak_ptr<char> life;
    double at;
};

struct World {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    // Not owning: a component must leave this list before it is freed, which both teardown methods
    // see to.
    std::vector<Component*> components;  // creation order
    std::vector<PendingDestroy> destroys;
    std::string pendingLoad;
    bool hasPendingLoad = false;
};

World& W() {
    // Built on first use, so scenes can be registered before main() starts.
    static World w;
    return w;
}

// Snapshot of live components so Update may add or destroy objects safely.
template <class Fn>
void ForEachLive(Fn fn) {
    // One pool per callback type; a nested call with the same callback gets the next buffer, not
    // the one being walked.
    static ScratchBuffers<std::pair<Component*, std::weak_ptr<char>>> scratch;
    auto snapshot = scratch.Take();
    for (Component* c : W().components) snapshot->emplace_back(c, c->LifeToken());
    for (auto& [c, life] : *snapshot) {
        // The token is tested first because `c` may already be freed, and only a live token allows
        // the other two calls. Components added during the walk are not in the snapshot and wait
        // for the next one.
        if (life.expired() || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
        fn(c);
    }
}

void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) {
    // Post-order: for g with child a and grandchild b, the result is b, a, g.
    for (Transform* child : g->transform()->children()) CollectSubtree(child->gameObject(), out);
    out.push_back(g);
}

}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->transform()->parent() && !o->IsDestroyPending()) roots.push_back(o.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    _objects.push_back(std::move(object));
}

// Hands ownership to the caller, or null when this scene doesn't hold the object. The slot is
// removed before the object can be freed, so the list never shows a half-destroyed entry.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [&](const auto& p) { return p.get() == object; });
    if (it == _objects.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    W().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return W().builders.count(name) > 0;
}

bool SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    // A single slot: a second request before the load runs replaces the first.
    W().pendingLoad = name;
    W().hasPendingLoad = true;
    return true;
}

bool SceneManager::HasPendingLoad() {
    return W().hasPendingLoad;
}

Scene* SceneManager::GetActiveScene() {
    return W().active.get();
}
Scene* SceneManager::PersistentScene() {
    return W().persistent.get();
}

void SceneManager::RegisterComponent(Component* c) {
    W().components.push_back(c);
}

const std::vector<Component*>& SceneManager::AllComponents() {
    return W().components;
}

void SceneManager::RunStarts() {
    // Starts may create components that also want their Start this frame.
    for (int pass = 0; pass < 8; ++pass) {
        // A pass that starts nothing ends the loop. If each Start creates one more component,
        // eight of that chain start now and the ninth waits for the next call, with RunUpdates
        // skipping it until then.
        bool any = false;
        ForEachLive([&](Component* c) {
            if (c->_started) return;
            // Set before the call, so a nested walk can't start the component twice.
            c->_started = true;
            any = true;
            c->Start();
        });
        if (!any) break;
    }
}

void SceneManager::RunUpdates() {
    ForEachLive([](Component* c) {
        if (c->_started) c->Update();
    });
}

void SceneManager::RunLateUpdates() {
    ForEachLive([](Component* c) {
        if (c->_started) c->LateUpdate();
    });
}

void SceneManager::SendApplicationFocus(bool focused) {
    ForEachLive([&](Component* c) { c->OnApplicationFocus(focused); });
}

void SceneManager::SendApplicationPause(bool paused) {
    ForEachLive([&](Component* c) { c->OnApplicationPause(paused); });
}

void SceneManager::QueueDestroy(Object* object, double at) {
    W().destroys.push_back({object, object->LifeToken(), at});
}

// Tears one object and its subtree down: OnDisable, OnDestroy, then free.
void SceneManager::DestroyNow(GameObject* g) {
    std::vector<GameObject*> subtree;
    CollectSubtree(g, subtree);  // children before parents
    // Done before any callback; the world pose is not kept, since the object is about to go.
    g->transform()->SetParent(nullptr, false);
    for (GameObject* o : subtree) {
        for (auto& c : o->components()) {
            SequenceScheduler::Stop(c.get(), "");
            if (c->_live) {
                // Cleared first, so OnDisable is not sent again if teardown is reached from inside
                // it.
                c->_live = false;
                c->OnDisable();
            }
            if (c->_awoken) c->OnDestroy();
            SequenceScheduler::Stop(c.get(), "");  // OnDestroy may not start new ones
            auto& all = W().components;
            all.erase(std::remove(all.begin(), all.end(), c.get()), all.end());
            c->EndLife();
        }
        o->EndLife();
    }
    // Freeing waits for a second loop, so callbacks in the first can still reach any object of the
    // subtree. Links are cut before each free because children go first and their parent would
    // otherwise keep dangling pointers.
    for (GameObject* o : subtree) {
        o->transform()->_children.clear();
        o->transform()->_parent = nullptr;
        o->scene()->Release(o).reset();
    }
}

void SceneManager::DestroyComponentNow(Component* c) {
    GameObject* owner = c->gameObject();
    SequenceScheduler::Stop(c, "");
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    if (c->_awoken) c->OnDestroy();
    SequenceScheduler::Stop(c, "");
    auto& all = W().components;
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
    c->EndLife();
    auto& list = owner->_components;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
        list.end());
}

void SceneManager::ProcessDestroys(double now) {
    // OnDestroy may queue further destroys; keep going until the queue is settled.
    for (int round = 0; round < 64; ++round) {
        // Due entries are copied out before any callback runs, since OnDestroy may push to the
        // queue and invalidate its iterators. Later entries stay queued.
        std::vector<PendingDestroy> due;
        auto& q = W().destroys;
        for (auto it = q.begin(); it != q.end();) {
            if (it->life.expired()) {
                it = q.erase(it);
            } else if (it->at <= now + 1e-9) {
                due.push_back(*it);
                it = q.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) return;
        for (auto& d : due) {
            // An earlier entry of this round may have freed it, as when a parent and its child, or
            // the same object twice, are queued together.
            if (d.life.expired()) continue;
            if (auto* g = dynamic_cast<GameObject*>(d.object)) {
                g->MarkDestroyPending();
                DestroyNow(g);
            } else if (auto* c = dynamic_cast<Component*>(d.object)) {
                c->_destroyPending = true;
                DestroyComponentNow(c);
            }
        }
    }
}

void SceneManager::UnloadScene(Scene* scene) {
    for (GameObject* root : scene->GetRootGameObjects()) root->MarkDestroyPending();
    while (true) {
        // Pending roots are excluded by GetRootGameObjects; walk the raw list instead.
        GameObject* root = nullptr;
        for (auto& o : scene->objects())
            if (!o->transform()->parent()) {
                root = o.get();
                break;
            }
        if (!root) break;
        // The search restarts from the front each time, because callbacks may have changed the
        // object list.
        DestroyNow(root);
    }
}

void SceneManager::ProcessPendingLoad() {
    if (!W().hasPendingLoad) return;
    // Cleared before loading, so a load requested by the new scene's builder is kept for the next
    // call.
    W().hasPendingLoad = false;
    LoadScene(W().pendingLoad);
}

bool SceneManager::LoadScene(const std::string& name) {
    auto it = W().builders.find(name);
    if (it == W().builders.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    // Reached only for a known name, so a failed load leaves the current scene untouched.
    UnloadScene(W().active.get());
    W().active = std::make_unique<Scene>(name);
    // The copy also keeps the running function intact if the builder registers its own name again.
    Builder builder = it->second;  // a builder may register scenes itself
    builder();
    return true;
}

void SceneManager::Reset() {
    UnloadScene(W().active.get());
    UnloadScene(W().persistent.get());
    W().active = std::make_unique<Scene>("");
    // Cleared after the unloads, whose OnDestroy calls may have queued more.
    W().destroys.clear();
    W().hasPendingLoad = false;
    W().builders.clear();
    SequenceScheduler::Clear();
}

}  // namespace tg
