#include "content/Sea.h"

#include <cmath>
#include <random>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace tg {

GameObject* Sea::Create(Transform* parent, float size) {
    // A grid whose corners rise and fall a little, so each facet catches the light its own way.
    const int cells = 100;
    const float step = size / cells;
    std::minstd_rand rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<float> height(static_cast<std::size_t>((cells + 1) * (cells + 1)));
    for (auto& h : height) h = u(rng) * step * 0.09f;
    auto at = [&](int i, int j) {
        return Vec3(-size / 2 + i * step, height[static_cast<std::size_t>(j * (cells + 1) + i)],
                    -size / 2 + j * step);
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
