#include "content/Sea.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace tg {
namespace {

// Facets a hundredth of the sea across in the middle, where the cameras look; towards the edges,
// which only show far off under the haze, they widen, so the frame's vertex work stays small
// (a software rasteriser shades every vertex on the one thread that draws).
constexpr int kFineCellsEachSide = 20;
constexpr int kWideningCellsEachSide = 12;

// The grid lines along one axis, from -size / 2 to size / 2.
std::vector<float> GridLines(float size) {
    const float step = size / 100;
    const float fine = step * kFineCellsEachSide;
    // Each widening cell is a fixed amount wider than the one before; together they reach the edge.
    const float n = kWideningCellsEachSide;
    const float growth = ((size / 2 - fine) / step - n) / (n * (n + 1) / 2);
    std::vector<float> half{0};
    for (int i = 1; i <= kFineCellsEachSide; ++i) half.push_back(step * static_cast<float>(i));
    for (int k = 1; k <= kWideningCellsEachSide; ++k)
        half.push_back(half.back() + step * (1 + growth * static_cast<float>(k)));
    half.back() = size / 2;  // exactly, whatever the rounding
    std::vector<float> lines;
    for (auto it = half.rbegin(); it != half.rend(); ++it) lines.push_back(-*it);
    lines.insert(lines.end(), half.begin() + 1, half.end());
    return lines;
}

}  // namespace

GameObject* Sea::Create(Transform* parent, float size) {
    // A grid whose corners rise and fall a little, so each facet catches the light its own way.
    const std::vector<float> lines = GridLines(size);
    const int cells = static_cast<int>(lines.size()) - 1;
    std::minstd_rand rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<float> height(lines.size() * lines.size());
    auto cellWidth = [&](int i) {
        // The mean width of the cells either side of line i: the rise scales with the facets.
        const int a = std::max(i - 1, 0), b = std::min(i + 1, cells);
        return (lines[static_cast<std::size_t>(b)] - lines[static_cast<std::size_t>(a)]) /
               static_cast<float>(b - a);
    };
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            height[static_cast<std::size_t>(j * (cells + 1) + i)] =
                u(rng) * std::min(cellWidth(i), cellWidth(j)) * 0.09f;
    auto at = [&](int i, int j) {
        return Vec3(lines[static_cast<std::size_t>(i)],
                    height[static_cast<std::size_t>(j * (cells + 1) + i)],
                    lines[static_cast<std::size_t>(j)]);
    };
    MeshBuilder b;
    b.Reserve(static_cast<std::size_t>(cells * cells * 2));
    // One colour with a faint scatter: the facets' tilt does the rest.
    const Color deep{0.17f, 0.5f, 0.74f, 1}, light{0.22f, 0.57f, 0.8f, 1};
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            b.SetColor((i * 7 + j * 3) % 5 ? deep : light);
            b.Triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
            b.SetColor((i * 3 + j * 5) % 7 ? deep : light);
            b.Triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    GameObject* sea = GameObject::Create("Sea", parent);
    auto* r = sea->AddComponent<MeshRenderer>(
        std::move(b).Build("Sea"), Material::Create(ShaderKind::Lit, Color::White(), "Sea"));
    r->SetCastShadows(false);
    return sea;
}

}  // namespace tg
