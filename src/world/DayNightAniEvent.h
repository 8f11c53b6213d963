#pragma once
// DayNightAniEvent: receives the dusk and dawn points of the day-and-night clips and switches
// the night lights of every building on the board.
#include "engine/core/Component.h"

namespace tg {

class DayNightAniEvent : public Component {
public:
    void SetOnBlockLight();
    void SetOffBlockLight();

private:
    static void SetBlockLights(bool isOn);
};

}  // namespace tg
