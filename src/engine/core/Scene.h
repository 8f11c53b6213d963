#pragma once
// Scene: owns a set of GameObjects. There is one active scene (replaced by scene loads) and
// one run-long scene holding the objects kept with DontDestroyOnLoad.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tg {

class GameObject;
class Component;
class Object;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return _name; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

class SceneManager {
public:
    // Builds a scene's objects; called with the new scene already active.
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Replaces the active scene at the end of this frame. An unknown name is logged and ignored
    // (false): the current scene stays.
    static bool LoadSceneAsync(const std::string& name);
    // Replaces the active scene at once (start-up and tests).
    static bool LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    static bool HasPendingLoad();

    // Frame-loop steps.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void ProcessDestroys(double now);
    static void ProcessPendingLoad();

    // Every live component, in creation order.
    static const std::vector<Component*>& AllComponents();
    // Destroys every object of every scene and forgets the registrations (tests, shutdown).
    static void Reset();

private:
    friend class GameObject;
    friend void Destroy(Object* object, float delay);
    friend void DontDestroyOnLoad(GameObject* object);
    static void RegisterComponent(Component* c);
    static void QueueDestroy(Object* object, double at);
    static void UnloadScene(Scene* scene);
    static void DestroyNow(GameObject* g);
    static void DestroyComponentNow(Component* c);
};

}  // namespace tg
