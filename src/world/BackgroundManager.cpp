/*
 * Sets up the play scene's surroundings for the selected country and lets other code steer them
 * through the PlayBackdrop and EcoBackdrop interfaces. Start picks the scenery, sets the day-night
 * clip to the current hour, matches the block lights to it and applies the stored quality level.
 * Later calls find the clip anew through SelectedClip, so they follow the country selected at that
 * moment. Missing scene objects are skipped.
 */
#include "world/BackgroundManager.h"

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/render/Animation.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "model/GameData.h"
#include "world/DayNightAniEvent.h"

namespace tg {
namespace {

// Falls back to country 0 while no player data is loaded.
std::size_t SelectedCountry() {
    return GameData::_playerStat ? static_cast<std::size_t>(GameData::_playerStat->_selectedCountry)
                                 : 0;
}

}  // namespace

// Registers one object under three pointers: its own type and the two interfaces.
void BackgroundManager::Awake() {
    _instance = this;
    PlayBackdrop::_current = this;
    EcoBackdrop::_current = this;
}

void BackgroundManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    // Each pointer is checked by itself, since another backdrop may have taken over any of them.
    if (PlayBackdrop::_current == this) PlayBackdrop::_current = nullptr;
    if (EcoBackdrop::_current == this) EcoBackdrop::_current = nullptr;
}

void BackgroundManager::Start() {
    const std::size_t country = SelectedCountry();
    for (std::size_t i = 0; i < _baseCubeObj.size(); ++i)
        if (_baseCubeObj[i]) _baseCubeObj[i]->SetActive(i == country);
    const int hour = Clock::Now().Hour();
    if (_dayNightAni && country < _dayNightAniName.size()) {
        _dayNightAni->Play(_dayNightAniName[country]);
        if (AnimationState* clip = SelectedClip()) {
            // One second of clip is one hour, so at 14:00 the clip starts at second 14; minutes
            // are dropped.
            clip->SetTime(static_cast<float>(hour));
            clip->SetSpeed(kDayNightSpeed);
        }
        // Applies the pose for that hour at once instead of waiting for the animation's next
        // update.
        _dayNightAni->Sample();
    }
    // The clip's own dusk and dawn events only fire when it passes them: set the lights for
    // the hour it starts at. Before dawn they stay as they are.
    if (_aniEvent) {
        // Hours 19 to 23 switch the lights on, 7 to 18 switch them off.
        if (hour >= kDuskHour)
            _aniEvent->SetOnBlockLight();
        else if (hour >= kDawnHour)
            _aniEvent->SetOffBlockLight();
    }
    SetEcoLevel(GameData::GetEcoLevel());
}

AnimationState* BackgroundManager::SelectedClip() const {
    const std::size_t country = SelectedCountry();
    if (!_dayNightAni || country >= _dayNightAniName.size()) return nullptr;
    return _dayNightAni->GetState(_dayNightAniName[country]);
}

void BackgroundManager::SetDayNightValue(float val) {
    // A clip found here also proves _dayNightAni is set, so Sample needs no check. A value of 0.5
    // shows the middle of the clip.
    if (AnimationState* clip = SelectedClip()) {
        clip->SetNormalizedTime(val);
        _dayNightAni->Sample();
    }
}

void BackgroundManager::SetDayNightAniSpeed(float speed) {
    if (AnimationState* clip = SelectedClip()) clip->SetSpeed(speed);
}

void BackgroundManager::SetOnFirework() {
    if (!_fireworkObj) return;
    // The object is activated before its effects are played, as they belong to its children.
    _fireworkObj->SetActive(true);
    for (Transform* child : _fireworkObj->transform()->children())
        if (auto* effect = child->gameObject()->GetComponent<ParticleSystem>()) effect->Play();
}

void BackgroundManager::SetOffFireWork() {
    if (!_fireworkObj) return;
    // Only the effects stop; the object itself stays active.
    for (Transform* child : _fireworkObj->transform()->children())
        if (auto* effect = child->gameObject()->GetComponent<ParticleSystem>()) effect->Stop();
}

void BackgroundManager::SetEcoLevel(int level) {
    struct Row {
        int frameRate;
        LightShadows shadows;
        bool first, second;
    };
    static constexpr Row kRows[] = {{48, LightShadows::None, false, false},
                                    {50, LightShadows::Hard, true, false},
                                    {60, LightShadows::Hard, true, true}};
    // The range check must come before the table is indexed. Level 1, for example, gives 50 frames
    // a second, hard shadows and the first screen effect alone.
    if (level < 0 || level > 2) return;
    const Row& row = kRows[level];
    App::SetTargetFrameRate(row.frameRate);
    if (_dirLight) _dirLight->SetShadows(row.shadows);
    if (_postProcess[0]) _postProcess[0]->SetEnabled(row.first);
    if (_postProcess[1]) _postProcess[1]->SetEnabled(row.second);
}

}  // namespace tg
