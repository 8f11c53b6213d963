#pragma once
// Sprite: a region of a texture, with its size in pixels (one canvas unit a pixel, so an
// image's native size is the sprite's pixel size).
#include <memory>

#include "engine/core/RectTransform.h"
#include "engine/ui/UiTexture.h"

namespace tg {

struct Sprite {
    std::shared_ptr<UiTexture> texture;
    RectTransform::Rect uv{0, 0, 1, 1};  // fractions of the texture, bottom left origin
    Vec2 size{0, 0};                     // pixels

    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<UiTexture> texture) {
        if (!texture) return nullptr;
        auto s = std::make_shared<Sprite>();
        s->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        s->texture = std::move(texture);
        return s;
    }
    // A pixel rectangle of it (bottom left origin).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<UiTexture> texture,
                                          const RectTransform::Rect& pixels) {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
        auto s = std::make_shared<Sprite>();
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        s->uv = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
        s->size = pixels.size();
        s->texture = std::move(texture);
        return s;
    }
};

}  // namespace tg
