#pragma once
// ProtocolTestScene: the developer page that drives the protocol client by hand - buttons that
// authorize and send "test" through the server manager, and the last response read out.
// `terraglob --scene ProtocolTest`; the endpoint and the key come from the protocol settings.
#include "engine/core/Math.h"

namespace tg {

inline constexpr const char* kProtocolTestScene = "ProtocolTest";
void BuildProtocolTestScene();

// The top-left corner of the `index`th button of the page, in layout units from the top-left
// of a page `width` wide: 240 x 120 buttons in rows from (10, 10), gaps 10 across and 30 down.
Vec2 ProtocolTestButtonCorner(int index, float width);

}  // namespace tg
