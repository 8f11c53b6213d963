/*
 * Translates between layer names and indices by searching one small fixed table, and builds masks
 * from names on top of that lookup.
 */
#include "engine/render/LayerMask.h"

#include <array>

namespace tg {
namespace {

struct NamedLayer {
    int index;
    std::string_view name;
};

// Indices 3, 6 and 7 have no name here, so LayerToName gives an empty view for them.
constexpr std::array<NamedLayer, 6> kLayers{{{0, "Default"},
                                             {1, "TransparentFX"},
                                             {2, "Ignore Raycast"},
                                             {4, "Water"},
                                             {5, "UI"},
                                             {8, "UIBlock"}}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& l : kLayers)
        if (l.name == name) return l.index;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const auto& l : kLayers)
        if (l.index == layer) return l.name;
    return {};
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name becomes -1, which Bit turns into 0. "Default" with "UI" gives 1 | 32 = 33.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace tg
