// The frame loop's reused snapshots and in-place sorting: what lets a steady frame allocate
// nothing must not change what runs, or in what order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/ScratchBuffers.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

using FrameScratchTest = test::EngineFixture;

TEST_F(FrameScratchTest, HooksAddedOrRemovedWhileTheirPhaseRunsTakeEffectNextFrame) {
    std::vector<std::string> calls;
    int victim = App::AddHook(FramePhase::BeforeFrame, [&] { calls.push_back("victim"); });
    std::vector<int> added;
    int changer = 0;
    changer = App::AddHook(FramePhase::BeforeFrame, [&] {
        calls.push_back("changer");
        if (!added.empty()) return;
        // Enough new hooks to move the hook list while this one is running.
        for (int i = 0; i < 64; ++i)
            added.push_back(
                App::AddHook(FramePhase::BeforeFrame, [&] { calls.push_back("added"); }));
        App::RemoveHook(victim);
        App::RemoveHook(changer);
        calls.push_back("changer still alive");  // its own captures survived the move
    });

    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"victim", "changer", "changer still alive"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>(64, "added"));
    // Hooks outlive a test: these capture its locals.
    for (int id : added) App::RemoveHook(id);
}

TEST(ScratchBuffersTest, NestedLeasesGetTheirOwnVectorAndReturnThemEmpty) {
    ScratchBuffers<int> scratch;
    const std::vector<int>* outerAddress = nullptr;
    {
        auto outer = scratch.Take();
        outer->assign({1, 2, 3});
        outerAddress = &*outer;
        {
            auto inner = scratch.Take();
            EXPECT_NE(&*inner, outerAddress);
            EXPECT_TRUE(inner->empty());
            inner->assign(100, 7);
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    }
    auto again = scratch.Take();
    EXPECT_EQ(&*again, outerAddress);  // the same vector comes back for the next call
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 3u);
}

TEST(InsertionSortTest, SortsAndKeepsTheOrderOfEqualItems) {
    using Item = std::pair<int, char>;  // key, and the label that shows the original order
    const struct {
        std::vector<Item> in, out;
    } cases[] = {
        {{}, {}},
        {{{1, 'a'}}, {{1, 'a'}}},
        {{{3, 'a'}, {1, 'b'}, {2, 'c'}}, {{1, 'b'}, {2, 'c'}, {3, 'a'}}},
        {{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}},
         {{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}, {2, 'e'}}},
        {{{5, 'a'}, {4, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}},
         {{1, 'e'}, {2, 'd'}, {3, 'c'}, {4, 'b'}, {5, 'a'}}},
        {{{0, 'a'}, {0, 'b'}, {0, 'c'}}, {{0, 'a'}, {0, 'b'}, {0, 'c'}}},
    };
    for (const auto& c : cases) {
        std::vector<Item> v = c.in;
        InsertionSort(v.begin(), v.end(),
                      [](const Item& a, const Item& b) { return a.first < b.first; });
        EXPECT_EQ(v, c.out);
    }
}

}  // namespace
}  // namespace tg
