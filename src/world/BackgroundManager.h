#pragma once
// BackgroundManager: the play scene's backdrop. It shows the selected country's scenery, runs
// that country's day-and-night clip from the local hour (one second of clip an hour), switches
// the buildings' night lights, starts and stops the win fireworks, and applies the graphics
// quality level.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "ui/panels/EcoBackdrop.h"
#include "ui/play/PlayBackdrop.h"

namespace tg {

class Animation;
class AnimationState;
class Component;
class DayNightAniEvent;
class Light;

class BackgroundManager : public Component, public PlayBackdrop, public EcoBackdrop {
public:
    // Speed of the clip: a tenth of an hour a second.
    static constexpr float kDayNightSpeed = 0.1f;
    // Hours of the clip's dusk and dawn: the night lights go on and off there.
    static constexpr int kDuskHour = 19;
    static constexpr int kDawnHour = 7;

    // The live backdrop.
    static inline BackgroundManager* _instance = nullptr;

    // The scenery of each country.
    std::array<GameObject*, 3> _baseCubeObj{};
    Animation* _dayNightAni = nullptr;
    DayNightAniEvent* _aniEvent = nullptr;
    // Clip names by country; the fourth is never chosen by a country.
    std::array<std::string, 4> _dayNightAniName = {"DayNight_Egypt", "DayNight_U.S.A",
                                                   "DayNight_China", "DayNight_America"};
    // Each child carries a particle effect.
    GameObject* _fireworkObj = nullptr;
    Light* _dirLight = nullptr;
    // The two screen effects switched by the quality level.
    std::array<Component*, 2> _postProcess{};

    void SetDayNightValue(float val) override;
    void SetDayNightAniSpeed(float speed) override;
    void SetOnFirework() override;
    void SetOffFireWork() override;
    // Applies quality level 0, 1 or 2; any other level changes nothing.
    void SetEcoLevel(int level) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The clip of the selected country, or null.
    AnimationState* SelectedClip() const;
};

}  // namespace tg
