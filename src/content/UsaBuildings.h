#pragma once
// UsaBuildings: the glass-and-steel buildings of the USA, tier 1 (a clapboard house) to 14 (the
// stepped skyscraper). Landmarks: 9 the statue of the torch, 12 the domed capitol, 14 the
// skyscraper.
namespace tg {

class BuildingKit;

class UsaBuildings {
public:
    static constexpr int kMaxTier = 14;
    // Adds the building of a tier (1..kMaxTier) to the kit.
    static void Build(int tier, BuildingKit& kit);
};

}  // namespace tg
