#pragma once
// GameDataFixture: the game's fresh state with the preference store in a file of its own and
// nothing loaded yet, and a way to start a new run of the game over that same file.
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/GameData.h"
#include "support/GameFixture.h"

namespace tg::test {

class GameDataFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        NewRun();  // over this test's own file, with no trace of the fixture's in-memory record
    }

    // What a new run of the game sees: the store file reopened, nothing loaded in memory.
    void NewRun() {
        PlayerPrefs::Close();
        ForgetLoaded();
        OpenStore();
        Debug::ClearRecent();
    }

    // The values a first start gives.
    static PlayerStatistics NewRecord() {
        using DS = Enums::DifficultyState;
        PlayerStatistics p;
        p._countryDifficulty = {DS::Normal, DS::None, DS::None};
        p._countryFoundTier = {0, 0, 0};
        p._selectedCountry = Country::Egypt;
        p._selectedDifficulty = DS::Normal;
        p._undoItemCount = p._cleanerItemCount = p._clearLowTierItemCount = p._magicStickItemCount =
            3;
        p._isShowSortAd = false;
        return p;
    }

private:
    void OpenStore() { ASSERT_TRUE(PlayerPrefs::Open(TempDir() / "prefs.sqlite")); }
};

}  // namespace tg::test
