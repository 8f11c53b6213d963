#include "engine/ui/RawImage.h"

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UiDrawList.h"

namespace tg {

void RawImage::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!_texture || !r) return;
    r->SetSizeWithCurrentAnchors(0, static_cast<float>(_texture->width()) * _uvRect.width);
    r->SetSizeWithCurrentAnchors(1, static_cast<float>(_texture->height()) * _uvRect.height);
}

void RawImage::Populate(UiDrawList& list, const UiNode& node) {
    // Without a texture it draws its colour, as an empty picture frame would.
    list.AddRect(node.localRect, _uvRect, DrawColor(node), _texture.get());
}

}  // namespace tg
