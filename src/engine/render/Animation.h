#pragma once
// Animation: a player of named clips on its object. Each frame (in Update, on scaled time)
// the playing clips advance by speed x frame time, fire the events they pass and write their
// curves. Play(name) stops the other clips of the player.
//
//   auto clip = std::make_shared<AnimationClip>("Pop", WrapMode::Once);
//   clip->SetVectorCurve("", "localScale", {{0, Vec3(0)}, {0.2f, Vec3(1.1f)}, {0.3f, Vec3(1)}});
//   clip->AddEvent({0.3f, "PopDone", [this] { ... }});
//   anim->AddClip(clip);
//   anim->Play("Pop");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationState.h"

namespace tg {

class Transform;

class Animation : public Component {
public:
    // Adds a clip under its own name, or `name` when given; a clip of that name is replaced.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = {});
    void RemoveClip(const std::string& name);
    int clipCount() const { return static_cast<int>(_states.size()); }
    // The state of a clip by name, or null.
    AnimationState* GetState(const std::string& name);
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    // The clip played by Play() and, when playAutomatically, when the object starts.
    void SetDefaultClip(const std::string& name) { _defaultClip = name; }
    bool playAutomatically = false;

    // Starts a clip from its beginning (an already playing clip carries on); the others stop.
    // False, with a log line, for a clip the player does not have.
    bool Play(const std::string& name);
    bool Play();
    // Stops every clip / one clip and rewinds it; the pose stays as last written.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Writes the curves of every playing clip at its current time, firing no events.
    void Sample();
    // Writes one clip at a given time (whether or not it plays), firing no events.
    void SampleAt(const std::string& name, float time);

    void Start() override;
    void Update() override;

private:
    void Advance(AnimationState& s, float dt);
    void Apply(const AnimationState& s, float localTime);
    void Fire(const AnimationEvent& e);
    Transform* Resolve(const std::string& path) const;

    std::vector<std::unique_ptr<AnimationState>> _states;
    std::string _defaultClip;
    // Euler angles last written per transform, so a curve on one axis never sees another axis
    // flip when the angles are read back from the rotation.
    struct EulerMemo {
        Quat written;
        Vec3 euler;
    };
    std::map<Transform*, EulerMemo> _euler;
};

}  // namespace tg
