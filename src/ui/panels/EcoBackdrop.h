#pragma once
// EcoBackdrop: the scenery that applies the graphics level. It lives in a folder above this one,
// so it registers itself here while it exists; the settings screen changes the level at once
// through it, and does nothing more when the scene has none.
namespace tg {

class EcoBackdrop {
public:
    virtual ~EcoBackdrop() = default;

    // The scenery of the live scene, or null.
    static inline EcoBackdrop* _current = nullptr;

    // Applies graphics level 0, 1 or 2.
    virtual void SetEcoLevel(int level) = 0;
};

}  // namespace tg
