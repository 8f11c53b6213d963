#include "ui/play/ShareSnapshotRect.h"

namespace tg {

ShareSnapshotRect ShareSnapshotRect::Polaroid(int screenW, int screenH) {
    constexpr float kBaseAspect = 0.5622189f;  // 750 : 1334
    constexpr float kStripAspect = 1.6163f;    // height over width
    const float w = static_cast<float>(screenW);
    const float aspect = w / static_cast<float>(screenH);
    const float offsetX = aspect > kBaseAspect ? w * (aspect - kBaseAspect) * 0.8f : 0.0f;
    const float width = w - 2.0f * offsetX;
    const float height = width * kStripAspect;
    const float h = static_cast<float>(screenH);
    // A landscape window leaves the rule no width (or a strip taller than the screen): take the
    // tallest strip of the same shape the screen holds instead, still centred.
    if (width < 1.0f || height > h) {
        const float fitted = h / kStripAspect;
        return {(w - fitted) * 0.5f, 0.0f, static_cast<int>(fitted), screenH};
    }
    return {offsetX, 0.0f, static_cast<int>(width), static_cast<int>(height)};
}

ShareSnapshotRect ShareSnapshotRect::Picture(int screenW, int screenH, float cw, float ch, float iw,
                                             float ih, float iy) {
    const float w = static_cast<float>(screenW);
    const float h = static_cast<float>(screenH);
    const float width = w * iw / cw;
    const float height = h * ih / ch;
    const float posY = h * iy / ch;
    return {w * 0.5f - width * 0.5f, posY + (h * 0.5f - height * 0.5f), static_cast<int>(width),
            static_cast<int>(height)};
}

}  // namespace tg
