#pragma once
// RawImage: shows a whole texture (or a part given by uvRect), such as a picture rendered
// off-screen.
#include <memory>

#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTexture.h"

namespace tg {

class RawImage : public Graphic {
public:
    const std::shared_ptr<UiTexture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<UiTexture> texture) { _texture = std::move(texture); }
    // Texture coordinates shown, bottom left origin; the whole texture by default.
    const RectTransform::Rect& uvRect() const { return _uvRect; }
    void SetUvRect(const RectTransform::Rect& r) { _uvRect = r; }
    // Sizes the rectangle to the texture's pixel size.
    void SetNativeSize();

    void Populate(UiDrawList& list, const UiNode& node) override;

private:
    std::shared_ptr<UiTexture> _texture;
    RectTransform::Rect _uvRect{0, 0, 1, 1};
};

}  // namespace tg
