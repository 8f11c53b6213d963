#pragma once
// Country: the countries of the world map. The value indexes every per-country list, and the
// name is part of preference keys ("SelectedDifficulty_" + name), so both are fixed.
#include <cstdint>
#include <string_view>

namespace tg {

enum class Country : std::int32_t { Egypt = 0, USA = 1, China = 2, None = 3 };

inline constexpr std::int32_t kLastCountry = 3;

// The enumerator's name as used in keys: "Egypt", "USA", "China", "None"; empty for a value
// that is not a Country.
constexpr std::string_view CountryName(Country country) {
    switch (country) {
        case Country::Egypt:
            return "Egypt";
        case Country::USA:
            return "USA";
        case Country::China:
            return "China";
        case Country::None:
            return "None";
    }
    return {};
}

}  // namespace tg
