#pragma once
// ChinaBuildings: the red-and-jade buildings of China, tier 1 (a tiled cottage) to 15 (the
// great pagoda). Landmarks: 10 the round hall of prayer, 13 the gate tower, 15 the pagoda.
namespace tg {

class BuildingKit;

class ChinaBuildings {
public:
    static constexpr int kMaxTier = 15;
    // Adds the building of a tier (1..kMaxTier) to the kit.
    static void Build(int tier, BuildingKit& kit);
};

}  // namespace tg
