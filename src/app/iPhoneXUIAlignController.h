#pragma once
// iPhoneXUIAlignController: moves a layout rectangle down or up by a set amount on the two phone
// models whose screen notch it clears, when it is created. On every other device, this desktop
// among them, it leaves the rectangle where the layout put it.
#include <string_view>

#include "engine/core/Component.h"

namespace tg {

class RectTransform;

class iPhoneXUIAlignController : public Component {
public:
    // Its own rectangle, taken when it is created.
    RectTransform* _localRectTransform = nullptr;
    // Vertical shift in layout units, set with the layout.
    float _offsetY = 0;

    void Awake() override;

    // Whether a device of this model gets the shift.
    static bool ShiftsOn(std::string_view deviceModel);
};

}  // namespace tg
