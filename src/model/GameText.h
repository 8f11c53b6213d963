#pragma once
// GameText: text keys of difficulties, building-name key prefixes and analytics names.
#include <array>
#include <string>

#include "model/Country.h"

namespace tg {

class GameText {
public:
    // By DifficultyState; AllClear shows the Master text.
    static inline const std::array<std::string, 5> _difficultyKey = {
        "Main_Locked", "Difficulty_Beginner", "Difficulty_Expert", "Difficulty_Master",
        "Difficulty_Master"};
    // By Country; the key of a building is this prefix plus its tier in two digits.
    static inline const std::array<std::string, 3> _buildingKey = {"Bdg_Eygpt_", "Bdg_USA_",
                                                                   "Bdg_China_"};
    // By Country: the country parameter of the clear event.
    static inline const std::array<std::string, 3> _analyticsCountryName = {"egypt", "usa",
                                                                            "china"};
    // By DifficultyState: the difficulty parameter of the clear event.
    static inline const std::array<std::string, 5> _analyticsDifficultyName = {
        "none", "normal", "expert", "master", "allclear"};
    // Placed before the application version in the settings screen.
    static inline const std::string _versionString = "Ver ";

    // Text key of the building of `tier` in `country` ("Bdg_USA_09"). A country without
    // buildings gives an empty key and an error line.
    static std::string GetBuildingKey(Country country, int tier);
};

}  // namespace tg
