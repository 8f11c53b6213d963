// The stored record format, version 1. Integers are little-endian and fixed width.
//
//   record   := magic "TGRB" | version u16 | class str | fieldCount u8 | field x fieldCount
//   field    := name str | type | payload(type)
//   str      := length u8 (1..64) | that many bytes of printable ASCII
//   type     := 0x01            Int32
//             | 0x02            Bool
//             | 0x03 str        Enum, with the name of its enumeration
//             | 0x04 type       List, with the type of its elements
//   payload  := Int32: i32 | Bool: u8, 0 or 1 | Enum: i32, a defined value
//             | List: count u32 | payload(element) x count
//
//   class "PlayerStatistics", 9 fields in this order:
//     _countryDifficulty     List<Enum DifficultyState>   at most 64
//     _countryFoundTier      List<Int32>                  at most 64
//     _selectedCountry       Enum Country
//     _selectedDifficulty    Enum DifficultyState
//     _undoItemCount, _cleanerItemCount, _clearLowTierItemCount, _magicStickItemCount   Int32
//     _isShowSortAd          Bool
//   class "PrevData", 2 fields:
//     _prevRideIndexList     List<List<Int32>>            at most 25, each at most 64
//     _prevScoreList         List<Int32>                  at most 25
//
// Reading is strict: the mark, a known version, the class, the field count, every name and
// type in order, each length within its limit, each enumeration value defined and not one byte
// after the last field. A later version appends fields and bumps the version; a reader keeps
// reading every older one.
#include "model/RecordSerializer.h"

#include <stdexcept>
#include <string_view>

namespace tg {
namespace {

constexpr std::uint8_t kTagInt32 = 0x01;
constexpr std::uint8_t kTagBool = 0x02;
constexpr std::uint8_t kTagEnum = 0x03;
constexpr std::uint8_t kTagList = 0x04;
constexpr std::size_t kMaxNameLength = 64;
// Deeper than any field needs; stops a hostile descriptor from recursing without end.
constexpr int kMaxTypeDepth = 4;

constexpr std::string_view kPlayerStatisticsClass = "PlayerStatistics";
constexpr std::string_view kPrevDataClass = "PrevData";
constexpr std::uint8_t kPlayerStatisticsFields = 9;
constexpr std::uint8_t kPrevDataFields = 2;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A type descriptor as written, and as named in error messages.
struct Type {
    Bytes encoded;
    std::string text;
};

Type Int32Type() {
    return {{kTagInt32}, "Int32"};
}
Type BoolType() {
    return {{kTagBool}, "Bool"};
}
Type EnumType(std::string_view name) {
    Type t{{kTagEnum, static_cast<std::uint8_t>(name.size())}, "Enum " + std::string(name)};
    t.encoded.insert(t.encoded.end(), name.begin(), name.end());
    return t;
}
Type ListType(const Type& element) {
    Type t{{kTagList}, "List<" + element.text + ">"};
    t.encoded.insert(t.encoded.end(), element.encoded.begin(), element.encoded.end());
    return t;
}

const Type& DifficultyListType() {
    static const Type t = ListType(EnumType("DifficultyState"));
    return t;
}
const Type& IntListType() {
    static const Type t = ListType(Int32Type());
    return t;
}
const Type& SnapshotListType() {
    static const Type t = ListType(ListType(Int32Type()));
    return t;
}
const Type& CountryType() {
    static const Type t = EnumType("Country");
    return t;
}
const Type& DifficultyType() {
    static const Type t = EnumType("DifficultyState");
    return t;
}

bool IsPrintableName(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
            return false;
    return true;
}

std::string Shown(std::string_view s) {
    return IsPrintableName(s) ? "'" + std::string(s) + "'" : "an unreadable name";
}

// ---------------------------------------------------------------- writing

class Writer {
public:
    void U8(std::uint8_t v) { _out.push_back(v); }
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Str(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        _out.insert(_out.end(), s.begin(), s.end());
    }
    void Header(std::string_view className, std::uint8_t fieldCount) {
        _out.insert(_out.end(), std::begin(RecordSerializer::kMagic),
                    std::end(RecordSerializer::kMagic));
        U16(RecordSerializer::kFormatVersion);
        Str(className);
        U8(fieldCount);
    }
    void Field(std::string_view name, const Type& type) {
        Str(name);
        _out.insert(_out.end(), type.encoded.begin(), type.encoded.end());
    }
    void Count(std::size_t count, std::size_t limit, std::string_view what) {
        if (count > limit)
            throw FormatError(std::string(what) + " holds " + std::to_string(count) +
                              " entries, more than the limit of " + std::to_string(limit));
        U32(static_cast<std::uint32_t>(count));
    }
    template <class E>
    void Enum(E value, std::int32_t last, std::string_view what) {
        const auto v = static_cast<std::int32_t>(value);
        if (v < 0 || v > last)
            throw FormatError(std::string(what) + " holds " + std::to_string(v) +
                              ", which is not a value of its enumeration");
        I32(v);
    }
    Bytes Take() { return std::move(_out); }

private:
    Bytes _out;
};

// ---------------------------------------------------------------- reading

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : _data(data) {}

    // Names the part being read, for error messages.
    void SetContext(std::string context) { _context = std::move(context); }

    [[noreturn]] void Fail(const std::string& why) const {
        std::string where = "at byte " + std::to_string(_pos);
        if (!_context.empty()) where += " (" + _context + ")";
        throw FormatError(where + ": " + why);
    }

    std::uint8_t U8(std::string_view what) {
        Need(1, what);
        return _data[_pos++];
    }
    std::uint16_t U16(std::string_view what) {
        Need(2, what);
        std::uint16_t v = static_cast<std::uint16_t>(_data[_pos] | (_data[_pos + 1] << 8));
        _pos += 2;
        return v;
    }
    std::uint32_t U32(std::string_view what) {
        Need(4, what);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(_data[_pos + i]) << (8 * i);
        _pos += 4;
        return v;
    }
    std::int32_t I32(std::string_view what) { return static_cast<std::int32_t>(U32(what)); }

    std::string Str(std::string_view what) {
        const std::size_t length = U8(what);
        if (length == 0 || length > kMaxNameLength)
            Fail(std::string(what) + " has length " + std::to_string(length) + " (names are 1 to " +
                 std::to_string(kMaxNameLength) + " characters)");
        Need(length, what);
        std::string s(reinterpret_cast<const char*>(_data.data() + _pos), length);
        _pos += length;
        if (!IsPrintableName(s)) Fail(std::string(what) + " is not printable text");
        return s;
    }

    Type ReadType(int depth = 0) {
        if (depth >= kMaxTypeDepth) Fail("type descriptor is nested too deeply");
        switch (U8("type tag")) {
            case kTagInt32:
                return Int32Type();
            case kTagBool:
                return BoolType();
            case kTagEnum:
                return EnumType(Str("enumeration name"));
            case kTagList:
                return ListType(ReadType(depth + 1));
            default:
                --_pos;
                Fail("unknown type tag " + std::to_string(_data[_pos]));
        }
    }

    void Magic() {
        Need(sizeof RecordSerializer::kMagic, "record mark");
        for (std::size_t i = 0; i < sizeof RecordSerializer::kMagic; ++i)
            if (_data[i] != static_cast<std::uint8_t>(RecordSerializer::kMagic[i]))
                Fail("the data does not start with the record mark \"TGRB\"");
        _pos += sizeof RecordSerializer::kMagic;
    }

    void Version() {
        const std::uint16_t version = U16("format version");
        if (version == 0) Fail("format version 0 does not exist");
        if (version > RecordSerializer::kFormatVersion)
            Fail("format version " + std::to_string(version) +
                 " is newer than this game reads (up to " +
                 std::to_string(RecordSerializer::kFormatVersion) + ")");
    }

    void FieldCount(std::uint8_t expected) {
        const std::uint8_t count = U8("field count");
        if (count != expected)
            Fail("the record has " + std::to_string(count) + " fields where " +
                 std::to_string(expected) + " were expected");
    }

    void Field(std::string_view name, const Type& type) {
        SetContext("field " + std::string(name));
        const std::string got = Str("field name");
        if (got != name)
            Fail("found field " + Shown(got) + " where '" + std::string(name) + "' was expected");
        const Type t = ReadType();
        if (t.text != type.text) Fail("type " + t.text + " where " + type.text + " was expected");
    }

    std::uint32_t Count(std::size_t limit, std::string_view what) {
        const std::uint32_t count = U32(what);
        if (count > limit)
            Fail(std::string(what) + " holds " + std::to_string(count) +
                 " entries, more than the limit of " + std::to_string(limit));
        return count;
    }

    template <class E>
    E Enum(std::int32_t last, std::string_view what) {
        const std::int32_t v = I32(what);
        if (v < 0 || v > last)
            Fail(std::string(what) + " " + std::to_string(v) +
                 " is not a value of its enumeration");
        return static_cast<E>(v);
    }

    bool Bool(std::string_view what) {
        const std::uint8_t v = U8(what);
        if (v > 1) Fail(std::string(what) + " holds " + std::to_string(v) + ", not 0 or 1");
        return v == 1;
    }

    void End() {
        SetContext({});
        if (_pos != _data.size())
            Fail(std::to_string(_data.size() - _pos) + " bytes follow the end of the record");
    }

private:
    void Need(std::size_t n, std::string_view what) {
        if (_data.size() - _pos < n) Fail("the data ends inside the " + std::string(what));
    }

    std::span<const std::uint8_t> _data;
    std::size_t _pos = 0;
    std::string _context;
};

// Checks the mark and the version and returns the class name.
std::string ReadPreamble(Reader& r) {
    r.SetContext("header");
    r.Magic();
    r.Version();
    return r.Str("class name");
}

void ExpectClass(Reader& r, const std::string& got, std::string_view expected) {
    if (got != expected)
        r.Fail("the record is of class " + Shown(got) + " where '" + std::string(expected) +
               "' was expected");
}

PlayerStatistics ReadPlayerStatisticsBody(Reader& r) {
    using DifficultyState = Enums::DifficultyState;
    PlayerStatistics p;
    r.FieldCount(kPlayerStatisticsFields);

    r.Field("_countryDifficulty", DifficultyListType());
    const std::uint32_t countries = r.Count(RecordSerializer::kMaxCountries, "country list");
    for (std::uint32_t i = 0; i < countries; ++i)
        p._countryDifficulty.push_back(
            r.Enum<DifficultyState>(Enums::kLastDifficultyState, "difficulty"));

    r.Field("_countryFoundTier", IntListType());
    const std::uint32_t tiers = r.Count(RecordSerializer::kMaxCountries, "found tier list");
    for (std::uint32_t i = 0; i < tiers; ++i) p._countryFoundTier.push_back(r.I32("found tier"));

    r.Field("_selectedCountry", CountryType());
    p._selectedCountry = r.Enum<Country>(kLastCountry, "country");
    r.Field("_selectedDifficulty", DifficultyType());
    p._selectedDifficulty = r.Enum<DifficultyState>(Enums::kLastDifficultyState, "difficulty");

    r.Field("_undoItemCount", Int32Type());
    p._undoItemCount = r.I32("item count");
    r.Field("_cleanerItemCount", Int32Type());
    p._cleanerItemCount = r.I32("item count");
    r.Field("_clearLowTierItemCount", Int32Type());
    p._clearLowTierItemCount = r.I32("item count");
    r.Field("_magicStickItemCount", Int32Type());
    p._magicStickItemCount = r.I32("item count");

    r.Field("_isShowSortAd", BoolType());
    p._isShowSortAd = r.Bool("flag");
    r.End();
    return p;
}

PrevData ReadPrevDataBody(Reader& r) {
    PrevData d;
    r.FieldCount(kPrevDataFields);

    r.Field("_prevRideIndexList", SnapshotListType());
    const std::uint32_t snapshots = r.Count(RecordSerializer::kMaxSnapshots, "snapshot list");
    d._prevRideIndexList.resize(snapshots);
    for (auto& snapshot : d._prevRideIndexList) {
        const std::uint32_t tiles = r.Count(RecordSerializer::kMaxTilesPerSnapshot, "snapshot");
        snapshot.reserve(tiles);
        for (std::uint32_t i = 0; i < tiles; ++i) snapshot.push_back(r.I32("tile tier"));
    }

    r.Field("_prevScoreList", IntListType());
    const std::uint32_t scores = r.Count(RecordSerializer::kMaxSnapshots, "score list");
    for (std::uint32_t i = 0; i < scores; ++i) d._prevScoreList.push_back(r.I32("score"));
    r.End();
    return d;
}

// Runs a reader and turns every failure into an error text.
template <class T, class F>
Result<T> Guarded(std::span<const std::uint8_t> bytes, F&& read) {
    if (bytes.size() > RecordSerializer::kMaxRecordBytes)
        return Result<T>::Fail("the record is " + std::to_string(bytes.size()) +
                               " bytes, more than the limit of " +
                               std::to_string(RecordSerializer::kMaxRecordBytes));
    try {
        Reader r(bytes);
        return Result<T>::Ok(read(r));
    } catch (const std::exception& e) {
        return Result<T>::Fail(e.what());
    }
}

}  // namespace

Result<Bytes> RecordSerializer::Write(const PlayerStatistics& p) {
    try {
        Writer w;
        w.Header(kPlayerStatisticsClass, kPlayerStatisticsFields);
        w.Field("_countryDifficulty", DifficultyListType());
        w.Count(p._countryDifficulty.size(), kMaxCountries, "_countryDifficulty");
        for (auto d : p._countryDifficulty)
            w.Enum(d, Enums::kLastDifficultyState, "_countryDifficulty");
        w.Field("_countryFoundTier", IntListType());
        w.Count(p._countryFoundTier.size(), kMaxCountries, "_countryFoundTier");
        for (auto t : p._countryFoundTier) w.I32(t);
        w.Field("_selectedCountry", CountryType());
        w.Enum(p._selectedCountry, kLastCountry, "_selectedCountry");
        w.Field("_selectedDifficulty", DifficultyType());
        w.Enum(p._selectedDifficulty, Enums::kLastDifficultyState, "_selectedDifficulty");
        w.Field("_undoItemCount", Int32Type());
        w.I32(p._undoItemCount);
        w.Field("_cleanerItemCount", Int32Type());
        w.I32(p._cleanerItemCount);
        w.Field("_clearLowTierItemCount", Int32Type());
        w.I32(p._clearLowTierItemCount);
        w.Field("_magicStickItemCount", Int32Type());
        w.I32(p._magicStickItemCount);
        w.Field("_isShowSortAd", BoolType());
        w.U8(p._isShowSortAd ? 1 : 0);
        return Result<Bytes>::Ok(w.Take());
    } catch (const std::exception& e) {
        return Result<Bytes>::Fail(e.what());
    }
}

Result<Bytes> RecordSerializer::Write(const PrevData& d) {
    try {
        Writer w;
        w.Header(kPrevDataClass, kPrevDataFields);
        w.Field("_prevRideIndexList", SnapshotListType());
        w.Count(d._prevRideIndexList.size(), kMaxSnapshots, "_prevRideIndexList");
        for (const auto& snapshot : d._prevRideIndexList) {
            w.Count(snapshot.size(), kMaxTilesPerSnapshot, "a snapshot");
            for (auto tier : snapshot) w.I32(tier);
        }
        w.Field("_prevScoreList", IntListType());
        w.Count(d._prevScoreList.size(), kMaxSnapshots, "_prevScoreList");
        for (auto score : d._prevScoreList) w.I32(score);
        return Result<Bytes>::Ok(w.Take());
    } catch (const std::exception& e) {
        return Result<Bytes>::Fail(e.what());
    }
}

Result<PlayerStatistics> RecordSerializer::ReadPlayerStatistics(
    std::span<const std::uint8_t> bytes) {
    return Guarded<PlayerStatistics>(bytes, [](Reader& r) {
        ExpectClass(r, ReadPreamble(r), kPlayerStatisticsClass);
        return ReadPlayerStatisticsBody(r);
    });
}

Result<PrevData> RecordSerializer::ReadPrevData(std::span<const std::uint8_t> bytes) {
    return Guarded<PrevData>(bytes, [](Reader& r) {
        ExpectClass(r, ReadPreamble(r), kPrevDataClass);
        return ReadPrevDataBody(r);
    });
}

Result<RecordSerializer::Record> RecordSerializer::Read(std::span<const std::uint8_t> bytes) {
    return Guarded<Record>(bytes, [](Reader& r) -> Record {
        const std::string className = ReadPreamble(r);
        if (className == kPlayerStatisticsClass) return ReadPlayerStatisticsBody(r);
        if (className == kPrevDataClass) return ReadPrevDataBody(r);
        r.Fail("unknown record class " + Shown(className));
    });
}

}  // namespace tg
