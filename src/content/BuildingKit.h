#pragma once
// BuildingKit: the two meshes of one building while it is made, and the small parts every
// style uses (window grids, doors, trees). `body` is the building in daylight; `lights` holds
// the panes that glow at night (the "NIGHT_LIGHT" child).
#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"

namespace tg {

class BuildingKit {
public:
    // Walls of a box, for WindowGrid.
    static constexpr int kFront = 1;  // -z, towards the board's camera
    static constexpr int kBack = 2;
    static constexpr int kLeft = 4;
    static constexpr int kRight = 8;
    static constexpr int kAllSides = 15;

    MeshBuilder body;
    MeshBuilder lights;

    // A grid of window panes on the walls of a box (centre and size of the box): `rows`
    // floors and `cols` panes a wall (fewer on narrow walls, so panes keep their spacing).
    // Most panes also get a lit twin in `lights`.
    void WindowGrid(const Vec3& center, const Vec3& size, int rows, int cols, const Vec2& pane,
                    const Color& glass, int sides = kAllSides, float litShare = 0.75f);
    // A pane on one wall at `center` (a point on the wall), facing `outward` (an axis).
    void Pane(const Vec3& center, const Vec3& outward, const Vec2& size, const Color& glass,
              bool lit);
    // A door standing on `base` (middle of its bottom edge, on the wall), facing `outward`.
    void Door(const Vec3& base, const Vec3& outward, const Vec2& size, const Color& color,
              bool lit = true);
    // A low wall round the edge of a flat roof whose top face is centred on `top`.
    void Parapet(const Vec3& top, float width, float depth, float height, float thickness,
                 const Color& color);
    // A palm: a leaning trunk and a crown of drooping leaves.
    void Palm(const Vec3& base, float height);
    // A round tree: trunk and two stacked leaf balls.
    void Tree(const Vec3& base, float height, const Color& leaves);
    // A cone-shaped tree (fir, cypress).
    void Conifer(const Vec3& base, float height, const Color& leaves);
    // A hanging lantern that glows at night.
    void Lantern(const Vec3& center, float size, const Color& color);
    // A glowing lamp post.
    void LampPost(const Vec3& base, float height);

private:
    int _paneCount = 0;  // lit panes are picked by a fixed pattern of their order
};

}  // namespace tg
