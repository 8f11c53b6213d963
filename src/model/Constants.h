#pragma once
// Constants: the landmark table and a few fixed values shared by every screen.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

class Constants {
public:
    // Playable countries; the record's per-country lists always hold this many entries.
    static constexpr int _countryCount = 3;
    // Tint of blocks that are not valid targets while an item waits for its target.
    static inline const Color _tileDisabledColor{0.2f, 0.2f, 0.2f, 1.0f};
    // Seconds the gift balloon waits before it flies in.
    static constexpr float _adballoonEntranceTime = 180.0f;
    // Address of the backup endpoint: a setting of the run (BackupSettings).
    static const std::string& _gameDataServerUrl();
    // Application key sent with every backup request.
    static inline const std::string _gameDataServerAppKey = "terraglob";
    // Music volume a scene starts with.
    static constexpr float _bgmVolume = 1.0f;

    // Fills the landmark table. Runs once per run; a second call is logged and ignored.
    static void InitConstant();
    // The landmark tier of `country` at `clearState` (Normal, Expert or Master). Anything
    // outside the table, or a lookup before InitConstant, is a programming error and throws
    // std::out_of_range rather than inventing a tier.
    static int GetCountryLandmarkTier(Country country, Enums::DifficultyState clearState);

private:
    // Rows by Country (including the unreachable None row), columns Normal, Expert, Master.
    static std::vector<std::vector<int>> _countryLandmarkTier;
};

}  // namespace tg
