#pragma once
// RecordReader: takes a stored record apart, piece by piece, checking as it goes. Every
// failure throws RecordFormatError saying at which byte, in which part and why.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/RecordFormat.h"

namespace tg {

class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> data) : _data(data) {}

    // Names the part being read, for error messages.
    void SetContext(std::string context) { _context = std::move(context); }
    std::size_t Position() const { return _pos; }
    [[noreturn]] void Fail(const std::string& why) const { FailAt(_pos, why); }
    [[noreturn]] void FailAt(std::size_t position, const std::string& why) const;
    // A name read from the data as error messages show it: quoted, or said to be unreadable.
    static std::string Shown(std::string_view name);

    std::uint8_t U8(std::string_view what);
    std::uint16_t U16(std::string_view what);
    std::uint32_t U32(std::string_view what);
    std::int32_t I32(std::string_view what);
    std::int64_t I64(std::string_view what);
    // 0 or 1.
    bool Bool(std::string_view what);
    // A name of printable characters.
    std::string Str(std::string_view what);
    // A type descriptor, nested no deeper than any field needs.
    RecordType Type();

    // The mark, the format version (never 0) and the class name, with where the version was.
    struct Preamble {
        std::uint16_t version = 0;
        std::size_t versionAt = 0;
        std::string className;
    };
    Preamble ReadPreamble();
    // The field count, which must be `expected`.
    void FieldCount(std::size_t expected);
    // The next field's name and type, which must be `name` and `type`.
    void FieldHeader(std::string_view name, const RecordType& type);
    // A list's entry count, at most `limit`.
    std::uint32_t Count(std::size_t limit, std::string_view what);
    // An enumeration value within 0..last.
    std::int32_t Enum(std::int32_t last, std::string_view what);
    // Nothing may follow the last field.
    void End();

private:
    RecordType Type(int depth);
    void Magic();
    void Need(std::size_t n, std::string_view what) const;

    std::span<const std::uint8_t> _data;
    std::size_t _pos = 0;
    std::string _context;
};

}  // namespace tg
