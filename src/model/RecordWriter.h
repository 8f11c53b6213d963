#pragma once
// RecordWriter: appends the pieces of a stored record to a byte buffer. It keeps to the
// reader's limits and throws RecordFormatError for what the reader would reject, so the game
// never stores what it could not read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/Bytes.h"
#include "model/RecordFormat.h"

namespace tg {

class RecordWriter {
public:
    void U8(std::uint8_t v);
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v);
    void I64(std::int64_t v);
    void Bool(bool v);
    // A name: its length in one byte, then its characters.
    void Str(std::string_view s);
    // The mark, the version, the class name and the number of fields that follow.
    void Header(std::string_view className, std::uint16_t version, std::size_t fieldCount);
    // A field's name and type descriptor; its payload follows.
    void FieldHeader(std::string_view name, const RecordType& type);
    // A list's entry count, refused past `limit`.
    void Count(std::size_t count, std::size_t limit, std::string_view what);
    // An enumeration value, refused outside 0..last.
    void Enum(std::int32_t value, std::int32_t last, std::string_view what);

    Bytes Take() { return std::move(_out); }

private:
    Bytes _out;
};

}  // namespace tg
