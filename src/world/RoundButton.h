#pragma once
// RoundButton: the world screens' big round button that is either open (a play mark on the
// accent colour) or locked (a padlock on grey), its look switched through a
// SpriteChangeController: sprite 0 open, sprite 1 locked.
#include <string>

#include "engine/core/Math.h"

namespace tg {

class Button;
class Transform;

namespace RoundButton {

// A round button of `diameter` at `pos` (anchored to the parent's centre), shown open.
Button* Make(Transform* parent, const std::string& name, const Vec2& pos, float diameter);
// Switches the look between open and locked; the button stays clickable either way.
void SetLocked(Button* button, bool locked);

}  // namespace RoundButton
}  // namespace tg
