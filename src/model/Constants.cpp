/*
 * Holds the landmark tiers by country and difficulty and hands out the backup address.
 * InitConstant must fill the table before GetCountryLandmarkTier is called; a lookup before that
 * throws, as does one outside the table.
 */
#include "model/Constants.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "model/BackupSettings.h"

namespace tg {
const std::string& Constants::_gameDataServerUrl() {
    // The first call may read the settings file and the environment. The reference is to the kept
    // settings, so a later Reload changes the text behind it.
    return BackupSettings::Current().url;
}

std::vector<std::vector<int>> Constants::_countryLandmarkTier;

void Constants::InitConstant() {
    // Appending twice would shift nothing but silently grow the table; keep the first fill.
    if (!_countryLandmarkTier.empty()) {
        Debug::LogWarning("Constants.InitConstant called again; the landmark table is kept as is");
        return;
    }
    _countryLandmarkTier.push_back({8, 11, 13});   // Egypt
    _countryLandmarkTier.push_back({9, 12, 14});   // USA
    _countryLandmarkTier.push_back({10, 13, 15});  // China
    _countryLandmarkTier.push_back({11, 14, 16});  // None: present, never reached
}

int Constants::GetCountryLandmarkTier(Country country, Enums::DifficultyState clearState) {
    const auto row = static_cast<long long>(country);
    // Normal is 1 but sits in column 0, so None becomes -1 and AllClear 3, both outside the row.
    // USA at Expert is row 1, column 1: tier 12.
    const auto column = static_cast<long long>(clearState) - 1;
    std::string problem;
    // The order of the tests matters: the column test indexes the row, so the row has to be known
    // good by then.
    if (_countryLandmarkTier.empty())
        problem = "the landmark table is empty (InitConstant has not run)";
    else if (row < 0 || row >= static_cast<long long>(_countryLandmarkTier.size()))
        problem = "country " + std::to_string(row) + " has no row in the landmark table";
    else if (column < 0 || column >= static_cast<long long>(_countryLandmarkTier[row].size()))
        problem = "difficulty " + std::to_string(column + 1) +
                  " has no landmark (only Normal, Expert and Master have one)";
    if (!problem.empty()) {
        Debug::LogError("GetCountryLandmarkTier: " + problem);
        throw std::out_of_range("GetCountryLandmarkTier: " + problem);
    }
    return _countryLandmarkTier[row][column];
}

}  // namespace tg
