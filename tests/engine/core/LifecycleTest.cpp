/*
 * Pins down when components wake, start, update, pause and die, and how objects are found, kept
 * across scene loads and placed under a parent. Probe components append their calls to one shared
 * list; a test acts, runs frames, then takes the list and mostly compares it in exact order, so an
 * extra call fails as surely as a lost one. Taking the list also empties it, which is why some
 * tests take it once just to drop the calls of their own setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

std::vector<std::string> g_calls;

// Records every lifecycle call as "<name>.<call>".
class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    void Awake() override { g_calls.push_back(name + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name + ".OnEnable"); }
    void Start() override { g_calls.push_back(name + ".Start"); }
    void Update() override { g_calls.push_back(name + ".Update"); }
    void LateUpdate() override { g_calls.push_back(name + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(name + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name + ".OnDestroy"); }
    void OnApplicationPause(bool p) override {
        g_calls.push_back(name + (p ? ".Pause" : ".Resume"));
    }
    std::string name;
};

class LifecycleTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Calls logged after an earlier test last took the list must not count in this one.
        g_calls.clear();
    }
    // The exchange leaves an empty list behind, so the next expectation covers only the calls made
    // since this one.
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableOnAddStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    // The object is active, so Awake and OnEnable run inside AddComponent itself, while Start
    // waits for the first frame.
    go->AddComponent<Probe>("a");
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Probe>("c");
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // The child's own flag stays true; only the inactive parent keeps it from being active in the
    // hierarchy, and so from waking.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.OnEnable"}));  // Awake happens once
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotUpdate) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>("a");
    // The component is switched off before its object has ever been active, so activation brings
    // Awake alone; OnEnable and Start wait until it is enabled.
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"a.Awake"}));
    Frames(2);
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    parent->AddComponent<Probe>("p");
    child->AddComponent<Probe>("c");
    Frames(1);
    Take();
    // A Ref turns false once its object is gone, whereas the raw pointers would dangle and could
    // not be tested after the frame.
    Ref<GameObject> ref(parent);
    Ref<GameObject> childRef(child);
    Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    auto calls = Take();
    // The frame still updated them; then children went before parents.
    EXPECT_EQ(calls, (V{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                        "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("P"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.45 s falls short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes
    // it.
    RunFor(0.45);
    EXPECT_TRUE(ref);
    RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    Destroy(p);
    Frames(1);
    // Reading through go is valid here because only the component was destroyed, not the object
    // that held it.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, FindWalksPathsAndSkipsInactiveUnlessAsked) {
    auto* root = GameObject::Create("WorldUI");
    auto* bg = GameObject::Create("CountBgImage", root->transform());
    auto* text = GameObject::Create("Text", bg->transform());
    EXPECT_EQ(root->transform()->Find("CountBgImage/Text"), text->transform());
    EXPECT_EQ(GameObject::Find("WorldUI/CountBgImage/Text"), text);
    EXPECT_EQ(GameObject::Find("WorldUI/Missing"), nullptr);
    bg->SetActive(false);
    EXPECT_EQ(GameObject::Find("WorldUI/CountBgImage/Text"), nullptr);
    EXPECT_EQ(GameObject::Find("WorldUI/CountBgImage/Text", true), text);
    // A path starts at a root: a child's name does not begin one.
    EXPECT_EQ(GameObject::Find("CountBgImage/Text", true), nullptr);
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneButKeepsRunLongObjects) {
    SceneManager::Register("Next",
                           [] { GameObject::Create("NextThing")->AddComponent<Probe>("n"); });
    GameObject::Create("Local")->AddComponent<Probe>("l");
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>("k");
    DontDestroyOnLoad(keeper);
    Frames(1);
    // Drops the wake, start and update calls so far, leaving only what the scene change causes.
    Take();
    SceneManager::LoadSceneAsync("Next");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");  // later, not now
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("NextThing"), nullptr);
    auto calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "l.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "k.OnDestroy"), calls.end());
}

// A run-long service: the first instance stays, a later copy removes itself.
class Service : public Component {
public:
    static inline Service* _instance = nullptr;
    void Awake() override {
        // Destroy is deferred, so the copy lives on for a while after this call. Returning before
        // the assignment keeps the first instance in charge and leaves the copy in its own scene.
        if (_instance && _instance != this) {
            Destroy(gameObject());
            return;
        }
        _instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // A rejected copy is destroyed too, and without this check it would clear the pointer that
        // still belongs to the first instance.
        if (_instance == this) _instance = nullptr;
    }
};

TEST_F(LifecycleTest, SecondServiceInstanceDestroysItself) {
    SceneManager::Register("World", [] { GameObject::Create("Data")->AddComponent<Service>(); });
    SceneManager::LoadScene("World");
    Service* first = Service::_instance;
    ASSERT_NE(first, nullptr);
    // Loading the same scene again runs its builder a second time, which creates the rival
    // Service.
    SceneManager::LoadSceneAsync("World");
    // The frames give the load time to happen and the copy's deferred destruction time to finish.
    Frames(2);
    EXPECT_EQ(Service::_instance, first);
    int count = 0;
    // The survivor has moved to the persistent scene, while a leftover copy would sit in the
    // active one, so both lists are counted.
    for (auto* s : SceneManager::PersistentScene()->GetRootGameObjects())
        if (s->GetComponent<Service>()) ++count;
    for (auto* s : SceneManager::GetActiveScene()->GetRootGameObjects())
        if (s->GetComponent<Service>()) ++count;
    EXPECT_EQ(count, 1);
    // Reset also destroys the persistent objects, and the survivor's OnDestroy then clears the
    // pointer. A stale pointer would make the next Service take itself for a copy.
    SceneManager::Reset();
    EXPECT_EQ(Service::_instance, nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveComponents) {
    GameObject::Create("A")->AddComponent<Probe>("a");
    auto* off = GameObject::Create("B");
    off->AddComponent<Probe>("b");
    off->SetActive(false);
    // Drops the setup calls, among them b.OnDisable, so that the list shows b receiving neither
    // pause nor resume.
    Take();
    SceneManager::SendApplicationPause(true);
    SceneManager::SendApplicationPause(false);
    EXPECT_EQ(Take(), (V{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, WorldTransformsFollowTheParent) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    // Scale applies first, then rotation, then translation: (0,0,1) becomes (0,0,2), turns to
    // (2,0,0) and moves to (12,0,0).
    child->transform()->SetLocalPosition({0, 0, 1});
    // +z turned 90 degrees about y points at +x; scaled by 2.
    Vec3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Reparenting with world position kept.
    child->transform()->SetParent(nullptr, true);
    // With no parent left, local and world values are the same, so the old world position and the
    // parent's 90 degree turn must now appear as the child's own.
    EXPECT_NEAR(child->transform()->localPosition().x, 12, 1e-4);
    Vec3 e = child->transform()->localEulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3);
}

TEST(EulerTest, RoundTripsThroughQuaternions) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {85, 10, 20}, {0, 270, 0}};
    for (const Vec3& e : cases) {
        Quat q = EulerToQuat(e);
        // Different Euler angles can describe one rotation, so the test compares the quaternions
        // rather than the angles.
        Quat back = EulerToQuat(QuatToEuler(q));
        // q and -q are the same rotation, hence the absolute value: a dot product of 1 or -1 both
        // mean a match.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
}  // namespace tg
