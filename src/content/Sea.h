#pragma once
// Sea: a wide, gently faceted water surface at y = 0 with a lighter band where it meets the
// islands' shores (drawn by the islands). Its material's "_TintColor" is free for day and night.
namespace tg {

class GameObject;
class Transform;

class Sea {
public:
    // A "Sea" object `size` across, centred under `parent` (or at the root).
    static GameObject* Create(Transform* parent = nullptr, float size = 240.0f);
};

}  // namespace tg
