// Fuzz target for the stored-record decoder: no input may crash it, and whatever it accepts
// must write back to the very same bytes (the format has one spelling per record), or, for a
// record of an older version, to the current version of the same record. Built and run by
// scripts/fuzz.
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
    if (std::equal(again.value().begin(), again.value().end(), bytes.begin(), bytes.end())) return;
    // Written again at the current version: it must hold the very same record, and the input
    // must have been older (the version follows the four-byte mark, little-endian).
    const unsigned version = bytes[4] | (bytes[5] << 8);
    const unsigned current = again.value()[4] | (again.value()[5] << 8);
    Require(version < current);
    auto back = tg::RecordSerializer::Read(again.value());
    Require(back.ok() && back.value() == any.value());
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
