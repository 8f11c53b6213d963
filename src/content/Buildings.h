#pragma once
// Buildings: the building of every tier of each country, made in code. A block's tier anchor
// gets the building as a renderer on the anchor itself (its material has "_Color", white
// until tinted, multiplying the building's own colours) and a "NIGHT_LIGHT" child with the
// windows and lamps that glow at night, switched off until the night comes.
//
// Hook it into the board's block template:
//   BlockController::s_buildTierModel = &tg::BuildTierModel;
#include <string_view>

#include "model/Country.h"

namespace tg {

class Transform;

// Puts the building of (country, tier) on `anchor`. Tier 0 is the empty look and adds
// nothing; a tier beyond the country's highest is logged and adds nothing. An existing
// "NIGHT_LIGHT" child of the anchor is used (left on or off as it is); otherwise one is made,
// switched off. The new objects take the anchor's layer.
void BuildTierModel(Country country, int tier, Transform* anchor);

// The highest tier of a country: Egypt 13, USA 14, China 15 (0 for None).
int MaxBuildingTier(Country country);

// The country of a name as written on the command line ("Egypt", "usa", "CHINA"); None for
// anything else.
Country CountryFromName(std::string_view name);

}  // namespace tg
