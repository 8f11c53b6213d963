/*
 * Forms numbered text keys from a prefix and a value, and gathers the full key list from the macro
 * table and the building tiers.
 */
#include "app/TextKeys.h"

#include "model/GameText.h"

namespace tg {

std::string TextKeys::CountryKey(int country) {
    return std::string(Country_) + std::to_string(country);
}

// The prefix already ends in 0, so type 3 gives "Mission_Title03"; this fits one-digit values
// only.
std::string TextKeys::MissionTitleKey(int missionType) {
    return std::string(Mission_Title0) + std::to_string(missionType);
}

std::string TextKeys::MissionContentKey(int missionType) {
    return std::string(Mission_Content0) + std::to_string(missionType);
}

// Built on the first call and shared afterwards; tiers count from 1, which adds 13 + 14 + 15 = 42
// building keys.
const std::vector<TextKeys::Entry>& TextKeys::All() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> keys;
#define TG_TEXT_KEY_ENTRY(name, marks) keys.push_back({std::string(name), marks});
        TG_TEXT_KEYS(TG_TEXT_KEY_ENTRY)
#undef TG_TEXT_KEY_ENTRY
        for (int country = 0; country < static_cast<int>(kBuildingTierCount.size()); ++country)
            for (int tier = 1; tier <= kBuildingTierCount[static_cast<std::size_t>(country)];
                 ++tier)
                keys.push_back({GameText::GetBuildingKey(static_cast<Country>(country), tier), ""});
        return keys;
    }();
    return all;
}

}  // namespace tg
