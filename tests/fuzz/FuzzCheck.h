#pragma once
// FuzzCheck: what every fuzz target shares: the entry point each defines, and a check that
// stops the run loudly so the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tg::fuzz {

// Aborts when a property the target checks does not hold.
inline void Require(bool condition, const char* what = "a checked property") {
    if (condition) return;
    std::fprintf(stderr, "fuzz: %s does not hold\n", what);
    std::abort();
}

}  // namespace tg::fuzz
