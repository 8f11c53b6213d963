/*
 * Swaps the picture of the Image on the same object, once the Image and the index have been
 * checked.
 */
#include "app/SpriteChangeController.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"

namespace tg {

void SpriteChangeController::SetSprite(int index, bool isSetNativeSize) {
    auto* image = GetComponent<Image>();
    if (!image) {
        Debug::LogError("SpriteChangeController on " + gameObject()->name() + " has no Image");
        return;
    }
    // With three sprites, 0 to 2 pass; an empty list refuses every index. Returning here keeps
    // _spriteIndex on its earlier value.
    if (index < 0 || index >= static_cast<int>(_sprite.size())) {
        Debug::LogError("SpriteChangeController on " + gameObject()->name() + " has no sprite " +
                        std::to_string(index) + " (it holds " + std::to_string(_sprite.size()) +
                        ")");
        return;
    }
    _spriteIndex = index;
    image->SetSprite(_sprite[static_cast<std::size_t>(index)]);
    if (isSetNativeSize) image->SetNativeSize();
}

}  // namespace tg
