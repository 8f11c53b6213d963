#pragma once
// Balloon: the gift balloon's model - a striped envelope, the ropes and a basket with a gift
// in it, about 1.5 units tall. Its origin is at the basket, so a touch area lifted a little
// above the projected origin covers the envelope.
namespace tg {

class GameObject;
class Transform;

class Balloon {
public:
    // A "AdBalloon" object with the model, under `parent` (or at the root).
    static GameObject* Create(Transform* parent = nullptr);
};

}  // namespace tg
