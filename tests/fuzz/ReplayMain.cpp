// ReplayMain: the fuzz driver where libFuzzer is missing (g++ builds). Runs the target on every
// file of the folders and files given, then on random variations of them (bytes flipped, cut,
// repeated) for -max_total_time=SECONDS; under AddressSanitizer and UBSan a fault stops it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzCheck.h"

namespace {

using Input = std::vector<std::uint8_t>;

Input ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Run(const Input& input) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

// The same variations each run, so a fault found here is found again.
std::uint64_t Next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

Input Vary(const Input& seed, std::uint64_t& state) {
    Input out = seed;
    const int edits = 1 + static_cast<int>(Next(state) % 8);
    for (int i = 0; i < edits; ++i) {
        const std::uint64_t r = Next(state);
        const std::size_t at = out.empty() ? 0 : Next(state) % out.size();
        switch (r % 4) {
            case 0:
                if (!out.empty()) out[at] = static_cast<std::uint8_t>(Next(state));
                break;
            case 1:
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                           static_cast<std::uint8_t>(Next(state)));
                break;
            case 2:
                if (!out.empty()) out.erase(out.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:  // a run of the input repeated, to reach deep nesting and long texts
                if (!out.empty() && out.size() < 65536) {
                    const std::size_t len =
                        1 + Next(state) % std::min<std::size_t>(out.size() - at, 64);
                    Input piece(out.begin() + static_cast<std::ptrdiff_t>(at),
                                out.begin() + static_cast<std::ptrdiff_t>(at + len));
                    for (int k = 0; k < 16; ++k)
                        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(),
                                   piece.end());
                }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-max_total_time=", 0) == 0) {
            seconds = std::stod(arg.substr(16));
            continue;
        }
        if (arg.rfind('-', 0) == 0) continue;  // libFuzzer options this driver does without
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
                if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path()));
        } else {
            corpus.push_back(ReadFile(arg));
        }
    }
    corpus.push_back({});
    for (const Input& input : corpus) Run(input);
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    std::size_t runs = corpus.size();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Run(Vary(corpus[Next(state) % corpus.size()], state));
        ++runs;
    }
    std::printf("replayed %zu inputs without a fault\n", runs);
    return 0;
}
