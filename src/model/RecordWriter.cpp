/*
 * Mirrors RecordReader piece by piece: integers go out low byte first, and every larger piece is
 * appended through them or as raw bytes. RecordTable calls Header once, then FieldHeader and a
 * payload for each field, and takes the buffer at the end.
 */
#include "model/RecordWriter.h"

#include <iterator>
#include <string>
#include <utility>

namespace tg {

void RecordWriter::U8(std::uint8_t v) {
    _out.push_back(v);
}

void RecordWriter::U16(std::uint16_t v) {
    // The lowest byte goes first: 0x1234 is stored as 34 12.
    for (int i = 0; i < 2; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void RecordWriter::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void RecordWriter::I32(std::int32_t v) {
    U32(static_cast<std::uint32_t>(v));
}

void RecordWriter::I64(std::int64_t v) {
    // Converting to unsigned keeps the bit pattern, so -2 becomes FE FF FF FF, then FF FF FF FF.
    const auto bits = static_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
}

void RecordWriter::Bool(bool v) {
    U8(v ? 1 : 0);
}

void RecordWriter::Str(std::string_view s) {
    U8(static_cast<std::uint8_t>(s.size()));
    _out.insert(_out.end(), s.begin(), s.end());
}

void RecordWriter::Header(std::string_view className, std::uint16_t version,
                          std::size_t fieldCount) {
    _out.insert(_out.end(), std::begin(kRecordMagic), std::end(kRecordMagic));
    U16(version);
    Str(className);
    U8(static_cast<std::uint8_t>(fieldCount));
}

void RecordWriter::FieldHeader(std::string_view name, const RecordType& type) {
    Str(name);
    _out.insert(_out.end(), type.encoded.begin(), type.encoded.end());
}

void RecordWriter::Count(std::size_t count, std::size_t limit, std::string_view what) {
    // A throw here leaves earlier pieces in the buffer, but WriteRecord turns it into a failed
    // Result, so no partial record comes out.
    if (count > limit)
        throw RecordFormatError(std::string(what) + " holds " + std::to_string(count) +
                                " entries, more than the limit of " + std::to_string(limit));
    U32(static_cast<std::uint32_t>(count));
}

void RecordWriter::Enum(std::int32_t value, std::int32_t last, std::string_view what) {
    // `last` is itself allowed: with `last` 3, the values 0 to 3 pass.
    if (value < 0 || value > last)
        throw RecordFormatError(std::string(what) + " holds " + std::to_string(value) +
                                ", which is not a value of its enumeration");
    I32(value);
}

}  // namespace tg
