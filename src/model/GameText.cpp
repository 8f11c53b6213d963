/*
 * Builds building-name text keys from a per-country prefix and the tier, refusing countries
 * outside the prefix table.
 */
#include "model/GameText.h"

#include "engine/core/Debug.h"
#include "model/Utility.h"

namespace tg {

std::string GameText::GetBuildingKey(Country country, int tier) {
    const auto index = static_cast<long long>(country);
    // Must precede the size_t cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<long long>(_buildingKey.size())) {
        Debug::LogError("GameText.GetBuildingKey: country " + std::to_string(index) +
                        " has no buildings");
        return {};
    }
    return _buildingKey[static_cast<std::size_t>(index)] + Utility::GetLeadingZerosNumber(tier);
}

}  // namespace tg
