/*
 * Shows which landmarks a country has earned and plays the drop of a newly won one. SetLandmark
 * sets each landmark and its marker, and hands the new one to ClearAction, a timed sequence that
 * finishes the change.
 */
#include "world/CountryController.h"

#include "app/AudioManager.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace tg {

void CountryController::SetLandmark(DifficultyState clearState, bool isClear,
                                    float clearActionDelay) {
    // With state 3, landmarks 0 and 1 are earned. If the game was just cleared, landmark 1 stays
    // hidden with its marker showing until ClearAction drops it.
    const int state = static_cast<int>(clearState);
    for (int j = 0; j < static_cast<int>(_landmarkObj.size()); ++j) {
        GameObject* landmark = _landmarkObj[static_cast<std::size_t>(j)];
        GameObject* marker = _medalObj[static_cast<std::size_t>(j)];
        const bool earned = j < state - 1;
        const bool drops = earned && isClear && j == state - 2;
        if (landmark) landmark->SetActive(earned && !drops);
        if (marker) marker->SetActive(!earned || drops);
        if (drops) {
            StartSequence("ClearAction", ClearAction(j, clearActionDelay));
            Debug::Log("StartAction");
        }
    }
}

Sequence CountryController::ClearAction(int index, float clearActionDelay) {
    if (index < 0 || index >= static_cast<int>(_landmarkObj.size())) co_return;
    GameObject* landmark = _landmarkObj[static_cast<std::size_t>(index)];
    if (!landmark) co_return;
    Transform* t = landmark->transform();
    // The resting place must be read before the lift, as it is the target of the fall.
    const Vec3 rest = t->localPosition();
    t->SetLocalPosition(Vec3(rest.x, kDropHeight, rest.z));
    co_await Wait(clearActionDelay);

    landmark->SetActive(true);
    Tween::MoveLocal(t, rest, 0.7f, Ease::InQuad);
    co_await Wait(0.7f);

    PlaySimpleSound("Sounds/SFX/UI_bldup");
    if (GameObject* marker = _medalObj[static_cast<std::size_t>(index)]) marker->SetActive(false);
    if (_firwork) _firwork->Play();
    if (_waterEffect) _waterEffect->Play();
    // The island takes the blow and springs back.
    Vec3 island = transform()->position();
    Tween::Move(transform(), Vec3(island.x, kDipHeight, island.z), 0.3f, Ease::OutQuad);
    co_await Wait(0.3f);
    // Height alone changes; x and z are read again after the dip. With a delay of 1 second,
    // landing comes at 1.7 and the fireworks stop at 9.
    island = transform()->position();
    Tween::Move(transform(), Vec3(island.x, kRestHeight, island.z), 0.4f, Ease::OutBack);
    co_await Wait(7.0f);
    if (_firwork) _firwork->Stop();
}

}  // namespace tg
