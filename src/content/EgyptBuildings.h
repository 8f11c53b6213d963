#pragma once
// EgyptBuildings: the sandstone buildings of Egypt, tier 1 (a mud-brick hut) to 13 (the great
// pyramid). Landmarks: 8 the temple gate, 11 the sphinx, 13 the pyramids.
namespace tg {

class BuildingKit;

class EgyptBuildings {
public:
    static constexpr int kMaxTier = 13;
    // Adds the building of a tier (1..kMaxTier) to the kit.
    static void Build(int tier, BuildingKit& kit);
};

}  // namespace tg
