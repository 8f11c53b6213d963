#pragma once
// RecordFormat: the vocabulary of the stored record format shared by its reader, its writer
// and the field tables: the mark, the type descriptors and the enumerations a field may hold.
// The layout itself is described at the top of RecordSerializer.cpp.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/Bytes.h"
#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

// Every record starts with this mark.
inline constexpr char kRecordMagic[4] = {'T', 'G', 'R', 'B'};
// The largest record read at all; bigger input is damage, not a record.
inline constexpr std::size_t kMaxRecordBytes = 16 * 1024;
// Names (of classes, fields and enumerations) are 1 to this many printable characters.
inline constexpr std::size_t kMaxRecordNameLength = 64;

// Why a record could not be read or written; caught at the edge and turned into a Result.
struct RecordFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A type descriptor as written, and as named in error messages.
struct RecordType {
    static constexpr std::uint8_t kTagInt32 = 0x01;
    static constexpr std::uint8_t kTagBool = 0x02;
    static constexpr std::uint8_t kTagEnum = 0x03;
    static constexpr std::uint8_t kTagList = 0x04;
    static constexpr std::uint8_t kTagInt64 = 0x05;

    Bytes encoded;
    std::string text;

    static RecordType Int32();
    static RecordType Int64();
    static RecordType Bool();
    static RecordType Enum(std::string_view name);
    static RecordType List(const RecordType& element);
};

// How an enumeration is stored: the name its descriptor carries, the word error messages use
// for one value, and its last value (values run from 0 to it).
template <class E>
struct RecordEnum;

template <>
struct RecordEnum<Country> {
    static constexpr std::string_view name = "Country";
    static constexpr std::string_view word = "country";
    static constexpr std::int32_t last = kLastCountry;
};

template <>
struct RecordEnum<Enums::DifficultyState> {
    static constexpr std::string_view name = "DifficultyState";
    static constexpr std::string_view word = "difficulty";
    static constexpr std::int32_t last = Enums::kLastDifficultyState;
};

}  // namespace tg
