// Fuzz target for the stored-record decoder: no input may crash it, and whatever it accepts
// must write back to the very same bytes (the format has one spelling per record). Built and
// run by scripts/fuzz.
#include "FuzzCheck.h"

#include <algorithm>
#include <string_view>

#include "model/Base64.h"
#include "model/RecordSerializer.h"

namespace {

using tg::fuzz::Require;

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
