#pragma once
// Sky: a great dome over the scenery, its colours running from the zenith to the horizon,
// with a sun disc and a few low-poly clouds. Its material's "_TintColor" (white by day) is
// what a day-and-night clip darkens; RenderSettings' sky colours fill whatever the dome does
// not cover.
namespace tg {

class GameObject;
class Transform;

class Sky {
public:
    static constexpr float kRadius = 400.0f;
    // A "Sky" object (the dome) with a "Clouds" child, under `parent` (or at the root).
    static GameObject* Create(Transform* parent = nullptr);
};

}  // namespace tg
