#pragma once
// SpriteChangeController: switches the image on its object between the sprites the layout
// gives it (a tick box, a ribbon per difficulty, an item icon).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace tg {

class SpriteChangeController : public Component {
public:
    // The sprites it can show; set with the layout.
    std::vector<std::shared_ptr<Sprite>> _sprite;
    // The index shown last.
    int _spriteIndex = 0;

    // Shows sprite `index`, resized to the sprite's own size when `isSetNativeSize`. An index
    // outside the list is logged and changes nothing.
    void SetSprite(int index, bool isSetNativeSize);
};

}  // namespace tg
