/*
 * Turns the two optional names into a country and a difficulty and stores them as the player's
 * selection. Apply checks both names before it touches the record, so a good country beside a bad
 * difficulty changes nothing. Only then does it make the application manager, compare the choice
 * with the stored one, drop an interrupted game that no longer fits and save the new values.
 */
#include "scenes/PlaySelection.h"

#include <cctype>
#include <optional>

#include "app/GameManager.h"
#include "content/Buildings.h"
#include "engine/core/Debug.h"
#include "model/Constants.h"
#include "model/GameData.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

// Ignores case: "EXPERT" gives Expert, while "hard" gives no value. The cast to unsigned char is
// needed because tolower is undefined for negative char values.
std::optional<DifficultyState> DifficultyFromName(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "normal") return DifficultyState::Normal;
    if (lower == "expert") return DifficultyState::Expert;
    if (lower == "master") return DifficultyState::Master;
    return std::nullopt;
}

// Wording for the log only; the default also covers a record that holds none of the three.
const char* DifficultyName(DifficultyState d) {
    switch (d) {
        case DifficultyState::Normal:
            return "Normal";
        case DifficultyState::Expert:
            return "Expert";
        case DifficultyState::Master:
            return "Master";
        default:
            return "no difficulty";
    }
}

}  // namespace

bool PlaySelection::Apply(const std::string& country, const std::string& difficulty,
                          std::string& error) {
    std::optional<Country> chosenCountry;
    if (!country.empty()) {
        const Country c = CountryFromName(country);
        if (c == Country::None) {
            error = "--country: expected Egypt, USA or China, got \"" + country + "\"";
            return false;
        }
        chosenCountry = c;
    }
    std::optional<DifficultyState> chosenDifficulty;
    if (!difficulty.empty()) {
        chosenDifficulty = DifficultyFromName(difficulty);
        if (!chosenDifficulty) {
            error = "--difficulty: expected Normal, Expert or Master, got \"" + difficulty + "\"";
            return false;
        }
    }
    // With neither name given, it leaves before the manager is made or the record read.
    if (!chosenCountry && !chosenDifficulty) return true;

    // The application manager loads the record when it is first made.
    GameManager::GetSharedInstance();
    // Valid only after the call above, which is what gets the record loaded.
    PlayerStatistics& record = *GameData::_playerStat;
    // A missing half comes from the record: Egypt and Normal stored with only "expert" given
    // results in Egypt and Expert, which counts as a change.
    const Country newCountry = chosenCountry.value_or(record._selectedCountry);
    const DifficultyState newDifficulty = chosenDifficulty.value_or(record._selectedDifficulty);
    const bool changed =
        newCountry != record._selectedCountry || newDifficulty != record._selectedDifficulty;
    // An empty ride list means there is no game in progress to lose. This has to run before the
    // record is overwritten, as the log line names the old choice.
    if (changed && GameData::_prevData && !GameData::_prevData->_prevRideIndexList.empty()) {
        Debug::Log("PlaySelection: the interrupted game of " +
                   std::string(CountryName(record._selectedCountry)) + " " +
                   DifficultyName(record._selectedDifficulty) + " is dropped");
        GameData::ClearPrevData();
    }
    record._selectedCountry = newCountry;
    record._selectedDifficulty = newDifficulty;
    GameData::SetSelectedDifficulty(newCountry, newDifficulty);
    Debug::Log("PlaySelection: playing " + std::string(CountryName(newCountry)) + " " +
               DifficultyName(newDifficulty));
    return true;
}

}  // namespace tg
