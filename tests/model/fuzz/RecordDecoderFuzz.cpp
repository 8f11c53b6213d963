// libFuzzer target for the stored-record decoder: no input may crash it, and whatever it
// accepts must write back to the very same bytes (the format has one spelling per record).
// Outside a fuzzing build this file compiles to nothing. Build and run from the repo root:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DTG_FUZZ_RECORD_DECODER
//       -Isrc tests/model/fuzz/RecordDecoderFuzz.cpp src/model/RecordSerializer.cpp
//       src/model/RecordFormat.cpp src/model/RecordReader.cpp src/model/RecordWriter.cpp
//       src/model/Base64.cpp -o build/record_decoder_fuzz      (one command)
//   build/record_decoder_fuzz -max_total_time=60 -max_len=8192
#ifdef TG_FUZZ_RECORD_DECODER

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "model/Base64.h"
#include "model/RecordSerializer.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckRecord(std::span<const std::uint8_t> bytes) {
    auto any = tg::RecordSerializer::Read(bytes);
    if (!any) return;
    auto again = std::visit([](const auto& record) { return tg::RecordSerializer::Write(record); },
                            any.value());
    Require(again.ok());
    Require(std::equal(again.value().begin(), again.value().end(), bytes.begin(), bytes.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRecord(bytes);
    // The same input read as stored text.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = tg::Base64::Decode(text, tg::RecordSerializer::kMaxRecordBytes);
    if (decoded) {
        Require(tg::Base64::Encode(decoded.value()) == text);
        CheckRecord(decoded.value());
    }
    return 0;
}

#endif  // TG_FUZZ_RECORD_DECODER
