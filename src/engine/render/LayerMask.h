#pragma once
// LayerMask: the render layers by name. A GameObject's layer is an index 0..31; cameras and
// ray casts take a bit mask of layers. The names are fixed: the game refers to them by name.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tg {

class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kUIBlock = 8;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    // What a ray cast hits unless told otherwise: every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // The index of a named layer, or -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // The name of a layer index, or empty for an unnamed or out-of-range index.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // The bit of one layer index; 0 outside 0..31.
    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    }
};

}  // namespace tg
