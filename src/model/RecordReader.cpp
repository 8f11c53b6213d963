/*
 * Walks a cursor, `_pos`, forward over the bytes of one record; larger pieces such as names, types
 * and headers are built from the small integer reads. Bytes are checked to be there before they
 * are touched, and a failed check throws, which ends the read. RecordTable drives the order:
 * preamble, field count, then a header and payload for each stored field, and last the check that
 * nothing is left over.
 */
#include "model/RecordReader.h"

namespace tg {
namespace {

// Deeper than any field needs; stops a hostile descriptor from recursing without end.
constexpr int kMaxTypeDepth = 4;

bool IsPrintableName(std::string_view s) {
    // The range 0x21 to 0x7e leaves out the space as well as control bytes. An empty name passes
    // here; Str refuses length 0 before it asks.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
            return false;
    return true;
}

}  // namespace

std::string RecordReader::Shown(std::string_view name) {
    return IsPrintableName(name) ? "'" + std::string(name) + "'" : "an unreadable name";
}

void RecordReader::FailAt(std::size_t position, const std::string& why) const {
    std::string where = "at byte " + std::to_string(position);
    if (!_context.empty()) where += " (" + _context + ")";
    throw RecordFormatError(where + ": " + why);
}

std::uint8_t RecordReader::U8(std::string_view what) {
    Need(1, what);
    return _data[_pos++];
}

std::uint16_t RecordReader::U16(std::string_view what) {
    Need(2, what);
    const auto v = static_cast<std::uint16_t>(_data[_pos] | (_data[_pos + 1] << 8));
    _pos += 2;
    return v;
}

std::uint32_t RecordReader::U32(std::string_view what) {
    Need(4, what);
    std::uint32_t v = 0;
    // Each byte is widened before the shift; otherwise it would be a signed int, and a top byte of
    // 0x80 or more would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(_data[_pos + i]) << (8 * i);
    _pos += 4;
    return v;
}

std::int32_t RecordReader::I32(std::string_view what) {
    return static_cast<std::int32_t>(U32(what));
}

std::int64_t RecordReader::I64(std::string_view what) {
    // Two statements fix the order of the reads, low half first; within one expression the
    // compiler could call them in either order.
    const std::uint64_t low = U32(what);
    const std::uint64_t high = U32(what);
    return static_cast<std::int64_t>(low | (high << 32));
}

bool RecordReader::Bool(std::string_view what) {
    const std::uint8_t v = U8(what);
    if (v > 1) Fail(std::string(what) + " holds " + std::to_string(v) + ", not 0 or 1");
    return v == 1;
}

std::string RecordReader::Str(std::string_view what) {
    const std::size_t length = U8(what);
    if (length == 0 || length > kMaxRecordNameLength)
        Fail(std::string(what) + " has length " + std::to_string(length) + " (names are 1 to " +
             std::to_string(kMaxRecordNameLength) + " characters)");
    // The first check covered only the length byte; this one covers the characters, before they
    // are copied.
    Need(length, what);
    std::string s(reinterpret_cast<const char*>(_data.data() + _pos), length);
    _pos += length;
    if (!IsPrintableName(s)) Fail(std::string(what) + " is not printable text");
    return s;
}

RecordType RecordReader::Type() {
    return Type(0);
}

RecordType RecordReader::Type(int depth) {
    // Depth starts at 0, so at most three lists may wrap a value; a fourth nested list fails when
    // its element type is read at depth 4.
    if (depth >= kMaxTypeDepth) Fail("type descriptor is nested too deeply");
    switch (U8("type tag")) {
        case RecordType::kTagInt32:
            return RecordType::Int32();
        case RecordType::kTagInt64:
            return RecordType::Int64();
        case RecordType::kTagBool:
            return RecordType::Bool();
        case RecordType::kTagEnum:
            return RecordType::Enum(Str("enumeration name"));
        case RecordType::kTagList:
            return RecordType::List(Type(depth + 1));
        default:
            // U8 has already moved past the tag; stepping back makes both the reported position
            // and the byte shown those of the tag itself.
            --_pos;
            Fail("unknown type tag " + std::to_string(_data[_pos]));
    }
}

void RecordReader::Magic() {
    Need(sizeof kRecordMagic, "record mark");
    // Compares from byte 0, not from `_pos`, so this must be the first read. The cursor moves only
    // once the whole mark has matched.
    for (std::size_t i = 0; i < sizeof kRecordMagic; ++i)
        if (_data[i] != static_cast<std::uint8_t>(kRecordMagic[i]))
            Fail("the data does not start with the record mark \"TGRB\"");
    _pos += sizeof kRecordMagic;
}

RecordReader::Preamble RecordReader::ReadPreamble() {
    SetContext("header");
    Magic();
    Preamble p;
    // Kept so that ReadBody, which runs after the class name is read, can still point at the
    // version when it is too new.
    p.versionAt = _pos;
    p.version = U16("format version");
    if (p.version == 0) FailAt(p.versionAt, "format version 0 does not exist");
    p.className = Str("class name");
    return p;
}

void RecordReader::FieldCount(std::size_t expected) {
    const std::uint8_t count = U8("field count");
    if (count != expected)
        Fail("the record has " + std::to_string(count) + " fields where " +
             std::to_string(expected) + " were expected");
}

void RecordReader::FieldHeader(std::string_view name, const RecordType& type) {
    // This context stays in force while the payload is read, so an error there names the field
    // too.
    SetContext("field " + std::string(name));
    const std::string got = Str("field name");
    if (got != name)
        Fail("found field " + Shown(got) + " where '" + std::string(name) + "' was expected");
    const RecordType t = Type();
    if (t.text != type.text) Fail("type " + t.text + " where " + type.text + " was expected");
}

std::uint32_t RecordReader::Count(std::size_t limit, std::string_view what) {
    const std::uint32_t count = U32(what);
    // Checked before the count is returned, because the list codec reserves that many entries at
    // once.
    if (count > limit)
        Fail(std::string(what) + " holds " + std::to_string(count) +
             " entries, more than the limit of " + std::to_string(limit));
    return count;
}

std::int32_t RecordReader::Enum(std::int32_t last, std::string_view what) {
    const std::int32_t v = I32(what);
    if (v < 0 || v > last)
        Fail(std::string(what) + " " + std::to_string(v) + " is not a value of its enumeration");
    return v;
}

void RecordReader::End() {
    // Clears the last field's name, so that leftover bytes are not blamed on it.
    SetContext({});
    if (_pos != _data.size())
        Fail(std::to_string(_data.size() - _pos) + " bytes follow the end of the record");
}

void RecordReader::Need(std::size_t n, std::string_view what) const {
    // `_pos` never passes the end, so the subtraction cannot wrap. With 10 bytes and `_pos` at 8,
    // a U32 finds 2 left and fails.
    if (_data.size() - _pos < n) Fail("the data ends inside the " + std::string(what));
}

}  // namespace tg
