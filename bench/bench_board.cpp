// bench_board: the board's model cycle of one swipe (MoveTileDirection, then Respawn with its
// snapshot) against a bitboard reference engine written here (64-bit board, 16-bit row
// tables), both playing random games in the same run, and the heap allocations per swipe.
//
//   bench_board [--benchmark_min_time=...]
//
// Each iteration is one swipe in a direction drawn from a fixed random sequence. A swipe that
// changed the board is followed by the spawn step (tier 1 nine times in ten, else 2) and its
// snapshot; one that changed nothing by the dead-end test, and a dead end starts a new game.
// Both engines draw from the engine's shared random generator, so they do the same work.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "board/PlayBoardController.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "model/RecordSerializer.h"

#include "CountingAllocator.h"

namespace {

using tg::Direction;
using tg::PlayBoardController;

// China at Master: the highest landmark (15), so games run long and every tier fits a nibble.
constexpr tg::Country kCountry = tg::Country::China;
constexpr tg::Enums::DifficultyState kDifficulty = tg::Enums::DifficultyState::Master;
constexpr Direction kDirs[] = {Direction::Upper, Direction::Left, Direction::Right,
                               Direction::Lower};

// The swipes both engines play: a fixed random sequence of directions.
const std::vector<Direction>& SwipeSequence() {
    static const std::vector<Direction> seq = [] {
        std::mt19937 rng(4242u);
        std::vector<Direction> s(4096);
        for (Direction& d : s) d = kDirs[rng() % 4];
        return s;
    }();
    return seq;
}

// --- The bitboard reference --------------------------------------------------------------------
// Tile (i, j) is the nibble 4 * (4 * j + i): row j in bits 16j..16j+15, column i within it.

class Bitboard {
public:
    explicit Bitboard(int landmark) {
        for (std::uint32_t row = 0; row < 65536; ++row) {
            std::array<int, 4> t{};
            for (int p = 0; p < 4; ++p) t[p] = static_cast<int>((row >> (4 * p)) & 0xF);
            // Towards nibble 0 (the edge), from the edge backwards.
            std::array<int, 4> out{};
            int count = 0;
            bool lastMerged = false;
            for (int p = 0; p < 4; ++p) {
                if (!t[p]) continue;
                if (count && !lastMerged && out[count - 1] == t[p] && t[p] < landmark) {
                    ++out[count - 1];
                    lastMerged = true;
                } else {
                    out[count++] = t[p];
                    lastMerged = false;
                }
            }
            std::uint16_t packed = 0;
            for (int p = 0; p < 4; ++p) packed |= static_cast<std::uint16_t>(out[p] << (4 * p));
            _towardLow[row] = packed;
        }
        for (std::uint32_t row = 0; row < 65536; ++row)
            _towardHigh[row] = Reverse(_towardLow[Reverse(static_cast<std::uint16_t>(row))]);
    }

    static std::uint64_t Transpose(std::uint64_t x) {
        const std::uint64_t a1 = x & 0xF0F00F0FF0F00F0FULL;
        const std::uint64_t a2 = x & 0x0000F0F00000F0F0ULL;
        const std::uint64_t a3 = x & 0x0F0F00000F0F0000ULL;
        const std::uint64_t a = a1 | (a2 << 12) | (a3 >> 12);
        const std::uint64_t b1 = a & 0xFF00FF0000FF00FFULL;
        const std::uint64_t b2 = a & 0x00FF00FF00000000ULL;
        const std::uint64_t b3 = a & 0x00000000FF00FF00ULL;
        return b1 | (b2 >> 24) | (b3 << 24);
    }

    std::uint64_t Move(std::uint64_t x, Direction dir) const {
        switch (dir) {
            case Direction::Left:
                return Rows(x, _towardLow);
            case Direction::Right:
                return Rows(x, _towardHigh);
            case Direction::Lower:
                return Transpose(Rows(Transpose(x), _towardLow));
            case Direction::Upper:
                return Transpose(Rows(Transpose(x), _towardHigh));
            case Direction::None:
                break;
        }
        return x;
    }

    // Places a block of `tier` on a random free tile; nothing when the board is full.
    static std::uint64_t Spawn(std::uint64_t x, int tier) {
        std::uint64_t used = x | (x >> 1);
        used |= used >> 2;
        std::uint64_t free = ~used & 0x1111111111111111ULL;
        const int count = std::popcount(free);
        if (!count) return x;
        for (int k = tg::Random::Range(0, count); k > 0; --k) free &= free - 1;
        return x | (static_cast<std::uint64_t>(tier) << std::countr_zero(free));
    }

    bool Stuck(std::uint64_t x) const {
        for (Direction d : kDirs)
            if (Move(x, d) != x) return false;
        return true;
    }

private:
    static std::uint16_t Reverse(std::uint16_t r) {
        return static_cast<std::uint16_t>((r >> 12) | ((r >> 4) & 0x00F0) | ((r << 4) & 0x0F00) |
                                          (r << 12));
    }
    static std::uint64_t Rows(std::uint64_t x, const std::vector<std::uint16_t>& table) {
        return static_cast<std::uint64_t>(table[x & 0xFFFF]) |
               static_cast<std::uint64_t>(table[(x >> 16) & 0xFFFF]) << 16 |
               static_cast<std::uint64_t>(table[(x >> 32) & 0xFFFF]) << 32 |
               static_cast<std::uint64_t>(table[(x >> 48) & 0xFFFF]) << 48;
    }
    std::vector<std::uint16_t> _towardLow = std::vector<std::uint16_t>(65536);
    std::vector<std::uint16_t> _towardHigh = std::vector<std::uint16_t>(65536);
};

// The reference game: board, snapshot ring of 25 and the same spawn and dead-end steps.
struct BitboardGame {
    explicit BitboardGame(int landmark) : engine(landmark) { Deal(); }
    void Deal() {
        board = Bitboard::Spawn(Bitboard::Spawn(0, 1), 1);
        count = 0;
        Snapshot();
    }
    void Snapshot() {
        ring[head] = board;
        scores[head] = 0;
        head = (head + 1) % ring.size();
        if (count < ring.size()) ++count;
    }
    void Swipe(Direction dir) {
        const std::uint64_t moved = engine.Move(board, dir);
        if (moved != board) {
            board = Bitboard::Spawn(moved, PlayBoardController::DrawRespawnTier());
            Snapshot();
        } else if (engine.Stuck(board)) {
            Deal();
            ++resets;
        }
    }
    Bitboard engine;
    std::uint64_t board = 0;
    std::array<std::uint64_t, tg::RecordSerializer::kMaxSnapshots> ring{};
    std::array<std::int32_t, tg::RecordSerializer::kMaxSnapshots> scores{};
    std::size_t head = 0, count = 0;
    long resets = 0;
};

// --- The game's board --------------------------------------------------------------------------

void StartEngineOnce() {
    static const bool started = [] {
        tg::Debug::SetConsoleEnabled(false);
        tg::SceneManager::Register("Bench", [] {});
        tg::SceneManager::LoadScene("Bench");
        tg::Constants::InitConstant();
        tg::GameData::LoadData();
        tg::GameData::_playerStat->_selectedCountry = kCountry;
        tg::GameData::_playerStat->_selectedDifficulty = kDifficulty;
        tg::GameData::_prevData = tg::PrevData{};
        return true;
    }();
    (void)started;
}

PlayBoardController* NewBoard(bool modelOnly) {
    StartEngineOnce();
    tg::GameData::_prevData = tg::PrevData{};
    auto* board = tg::GameObject::Create("PlayBoard")->AddComponent<PlayBoardController>();
    board->_isModelOnly = modelOnly;
    board->InitBoard(PlayBoardController::kBoardSize);
    board->RegenerateBoard();
    return board;
}

void DropBoard(PlayBoardController* board) {
    tg::Destroy(board->gameObject());
    tg::App::RunFrame(1.0 / 60.0);
}

// The bitboard of the board's tiers.
std::uint64_t ToBitboard(const PlayBoardController* board) {
    std::uint64_t x = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (const tg::BlockController* b = board->GetTile(i, j)->GetBlock())
                x |= static_cast<std::uint64_t>(b->GetTier()) << (4 * (4 * j + i));
    return x;
}

// The reference is only worth comparing with if it agrees with the board.
bool ReferenceAgrees() {
    PlayBoardController* board = NewBoard(true);
    const Bitboard engine(board->GetLandmarkTier());
    std::mt19937 rng(7u);
    bool same = true;
    for (int n = 0; n < 2000 && same; ++n) {
        std::vector<std::int32_t> tiers(16);
        for (auto& t : tiers) t = (rng() % 3 == 0) ? 0 : 1 + static_cast<int>(rng() % 15);
        for (Direction d : kDirs) {
            tg::GameData::_prevData->_prevRideIndexList = {tiers};
            board->RegenerateBoard();
            const std::uint64_t before = ToBitboard(board);
            board->MoveTileDirection(d);
            board->SetMoveCount(0);
            if (ToBitboard(board) != engine.Move(before, d)) same = false;
            board->Respawn(1);
        }
    }
    DropBoard(board);
    return same;
}

// One swipe of the game's cycle, as the play scene runs it; returns whether a new game began.
bool BoardSwipe(PlayBoardController* board, Direction dir) {
    board->MoveTileDirection(dir);
    if (board->GetMoveCount() > 0) {
        board->SetMoveCount(0);
        board->Respawn(PlayBoardController::DrawRespawnTier());
        return false;
    }
    if (board->CheckMovable(Direction::Upper) || board->CheckMovable(Direction::Left)) return false;
    tg::GameData::_prevData->_prevRideIndexList.clear();
    tg::GameData::_prevData->_prevScoreList.clear();
    board->RegenerateBoard();
    return true;
}

// Heap allocations per swipe, counted only in swipes that start with 25 snapshots and are not
// the start of a new game.
struct AllocationCount {
    std::size_t allocations = 0, swipes = 0;
    long resets = 0;
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_swipe_at_25"] =
            swipes ? static_cast<double>(allocations) / static_cast<double>(swipes) : -1.0;
        state.counters["swipes_at_25"] = static_cast<double>(swipes);
        state.counters["new_games"] = static_cast<double>(resets);
    }
};

void BM_BoardModelCycle(benchmark::State& state) {
    PlayBoardController* board = NewBoard(true);
    const auto& seq = SwipeSequence();
    std::size_t k = 0;
    AllocationCount count;
    for (auto _ : state) {
        const bool full =
            board->GetPrevStateCount() >= static_cast<int>(tg::RecordSerializer::kMaxSnapshots);
        const std::size_t before = g_allocations;
        const bool reset = BoardSwipe(board, seq[k++ & 4095]);
        if (reset) ++count.resets;
        if (full && !reset) {
            count.allocations += g_allocations - before;
            ++count.swipes;
        }
    }
    count.Report(state);
    DropBoard(board);
}
BENCHMARK(BM_BoardModelCycle);

void BM_BitboardCycle(benchmark::State& state) {
    StartEngineOnce();
    BitboardGame game(tg::Constants::GetCountryLandmarkTier(kCountry, kDifficulty));
    const auto& seq = SwipeSequence();
    std::size_t k = 0;
    for (auto _ : state) {
        game.Swipe(seq[k++ & 4095]);
        benchmark::DoNotOptimize(game.board);
    }
    state.counters["new_games"] = static_cast<double>(game.resets);
}
BENCHMARK(BM_BitboardCycle);

void BM_BitboardMoveOnly(benchmark::State& state) {
    StartEngineOnce();
    const Bitboard engine(tg::Constants::GetCountryLandmarkTier(kCountry, kDifficulty));
    std::mt19937_64 rng(9u);
    std::vector<std::uint64_t> boards(4096);
    for (auto& b : boards) b = rng();
    const auto& seq = SwipeSequence();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Move(boards[k & 4095], seq[k & 4095]));
        ++k;
    }
}
BENCHMARK(BM_BitboardMoveOnly);

// The same cycle with the pictures: slides, pops and the appear animation, each swipe followed
// by the 0.25 seconds of frames the play scene gives them (so this also times the frame loop).
void BM_BoardCycleWithPictures(benchmark::State& state) {
    PlayBoardController* board = NewBoard(false);
    const auto& seq = SwipeSequence();
    std::size_t k = 0;
    AllocationCount count;
    for (auto _ : state) {
        const bool full =
            board->GetPrevStateCount() >= static_cast<int>(tg::RecordSerializer::kMaxSnapshots);
        const std::size_t before = g_allocations;
        const bool reset = BoardSwipe(board, seq[k++ & 4095]);
        for (int f = 0; f < 15; ++f) tg::App::RunFrame(1.0 / 60.0);
        if (reset) ++count.resets;
        if (full && !reset) {
            count.allocations += g_allocations - before;
            ++count.swipes;
        }
    }
    count.Report(state);
    DropBoard(board);
}
BENCHMARK(BM_BoardCycleWithPictures);

// Keeps each run's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                _ns[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const std::string& a, const std::string& b) const {
        auto ia = _ns.find(a), ib = _ns.find(b);
        if (ia == _ns.end() || ib == _ns.end() || ib->second <= 0) return;
        std::printf("%-52s %8.1fx\n", what, ia->second / ib->second);
    }

private:
    std::map<std::string, double> _ns;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    StartEngineOnce();
    if (!ReferenceAgrees()) {
        std::fprintf(stderr, "bench_board: the bitboard reference disagrees with the board\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("board model cycle / bitboard cycle (target < 50x):", "BM_BoardModelCycle",
                        "BM_BitboardCycle");
    reporter.PrintRatio("board model cycle / bitboard move alone:", "BM_BoardModelCycle",
                        "BM_BitboardMoveOnly");
    benchmark::Shutdown();
    return 0;
}
