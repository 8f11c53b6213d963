// Each of the four items by its key and by its pad button, through the program: the undo and
// the broom act at once and spend one, the hammer and the magic stick wait for a tile.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "support/StoredGamePref.h"

namespace tg {
namespace {

struct ItemInput {
    const char* item;  // the dump's name for it
    const char* key;   // the keyboard's line
    const char* pad;   // the pad's line
    const char* mode;  // the driver's flag it sets, or "" when it acts at once
};

class ItemKeysRun : public ::testing::TestWithParam<ItemInput> {
protected:
    void SetUp() override { dir = test::MakeTempDir("item-keys"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

void PrintTo(const ItemInput& in, std::ostream* os) {
    *os << in.item;
}

TEST_P(ItemKeysRun, TheKeyAndThePadButtonEachUseTheItem) {
    const ItemInput& in = GetParam();
    // Low blocks beside a high one: the broom has something to clear; one swipe: the undo has
    // a move to take back.
    test::Tiers tiers(16, 0);
    tiers[0] = 1;
    tiers[5] = 2;
    tiers[10] = 4;
    for (const char* line : {in.key, in.pad}) {
        SCOPED_TRACE(line);
        std::filesystem::remove_all(dir / "data");
        const auto before = dir / "before.json", after = dir / "after.json";
        const test::GameRun run = test::RunScript(
            dir,
            test::StoredGamePref({tiers}) + "pref int IsTutorialClear 1\nwait 1\nkey Right\n" +
                "wait 1\ndump " + before.string() + "\n" + line + "\nwait 1.5\ndump " +
                after.string() + "\n",
            {"--scene", "InGameScene", "--country", "Egypt"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto b = test::ReadJson(before), a = test::ReadJson(after);
        ASSERT_FALSE(b.is_discarded() || a.is_discarded()) << run.output;
        ASSERT_EQ(b["hud"]["items"][in.item]["interactable"], true) << b["hud"].dump();
        if (std::string(in.mode).empty()) {
            const int was = std::stoi(b["hud"]["items"][in.item]["count"].get<std::string>());
            EXPECT_EQ(a["hud"]["items"][in.item]["count"], std::to_string(was - 1));
        } else {
            EXPECT_EQ(a["driver"][in.mode], true) << a["driver"].dump();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ItemKeysRun,
                         ::testing::Values(ItemInput{"Undo", "key 1", "pad LeftShoulder", ""},
                                           ItemInput{"Cleaner", "key 2", "pad X", "_isDestroyMode"},
                                           ItemInput{"ClearLowTier", "key 3", "pad RightShoulder",
                                                     ""},
                                           ItemInput{"TierUp", "key 4", "pad Y", "_isEvolveMode"}),
                         [](const auto& info) { return std::string(info.param.item); });

}  // namespace
}  // namespace tg
