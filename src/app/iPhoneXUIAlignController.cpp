/*
 * Awake does all the work once: on an exact match with one of two device identifiers it adds
 * `_offsetY` to the position the layout gave.
 */
#include "app/iPhoneXUIAlignController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/DeviceInfo.h"

namespace tg {

bool iPhoneXUIAlignController::ShiftsOn(std::string_view deviceModel) {
    return deviceModel == "iPhone10,3" || deviceModel == "iPhone10,6";
}

void iPhoneXUIAlignController::Awake() {
    _localRectTransform = gameObject()->rectTransform();
    if (!_localRectTransform || !ShiftsOn(DeviceInfo::deviceModel())) return;
    // The shift is relative, so running this twice would move the rectangle twice.
    _localRectTransform->SetAnchoredPosition(_localRectTransform->anchoredPosition() +
                                             Vec2(0, _offsetY));
}

}  // namespace tg
