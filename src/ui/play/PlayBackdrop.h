#pragma once
// PlayBackdrop: what the play scene's screens ask of the scenery behind the board - the
// day-and-night cycle and the win fireworks. The scenery lives in a folder above this one, so
// it registers itself here while it exists; without it every call does nothing.
namespace tg {

class PlayBackdrop {
public:
    virtual ~PlayBackdrop() = default;

    // The scenery of the live play scene, or null.
    static inline PlayBackdrop* _current = nullptr;

    // The normalized time (0 to 1) of the day-and-night cycle.
    virtual void SetDayNightValue(float val) = 0;
    // The cycle's speed: 0 holds it, the HUD's running speed lets it run.
    virtual void SetDayNightAniSpeed(float speed) = 0;
    // Starts the fireworks of a win.
    virtual void SetOnFirework() = 0;
    // Stops the fireworks.
    virtual void SetOffFireWork() = 0;
};

}  // namespace tg
