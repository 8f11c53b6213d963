#pragma once
// RecordTable: a stored record described once, as a table of its fields (name, type, limits,
// the version it first appeared in), and the one reader and one writer that walk that table.
// A field's type follows from its member; a later version appends fields, and a record of any
// older version still reads, its newer fields keeping their defaults.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/Bytes.h"
#include "model/RecordFormat.h"
#include "model/RecordReader.h"
#include "model/RecordWriter.h"
#include "model/Result.h"

namespace tg {

// The entry limit of each list level of a field, outermost first.
using RecordLimits = std::span<const std::size_t>;

// How many list levels a member type has: 0 for a value, 2 for a list of lists.
template <class T>
inline constexpr std::size_t kRecordListDepth = 0;
template <class T>
inline constexpr std::size_t kRecordListDepth<std::vector<T>> = 1 + kRecordListDepth<T>;

// How one C++ type is stored: its descriptor and both directions. `what` names the value in
// error messages.
template <class T>
struct RecordCodec;

template <>
struct RecordCodec<std::int32_t> {
    static RecordType Type() { return RecordType::Int32(); }
    static void Write(RecordWriter& w, std::int32_t v, RecordLimits, std::string_view) { w.I32(v); }
    static std::int32_t Read(RecordReader& r, RecordLimits, std::string_view what) {
        return r.I32(what);
    }
};

template <>
struct RecordCodec<std::int64_t> {
    static RecordType Type() { return RecordType::Int64(); }
    static void Write(RecordWriter& w, std::int64_t v, RecordLimits, std::string_view) { w.I64(v); }
    static std::int64_t Read(RecordReader& r, RecordLimits, std::string_view what) {
        return r.I64(what);
    }
};

template <>
struct RecordCodec<bool> {
    static RecordType Type() { return RecordType::Bool(); }
    static void Write(RecordWriter& w, bool v, RecordLimits, std::string_view) { w.Bool(v); }
    static bool Read(RecordReader& r, RecordLimits, std::string_view what) { return r.Bool(what); }
};

template <class E>
requires std::is_enum_v<E>
struct RecordCodec<E> {
    static RecordType Type() { return RecordType::Enum(RecordEnum<E>::name); }
    static void Write(RecordWriter& w, E v, RecordLimits, std::string_view what) {
        w.Enum(static_cast<std::int32_t>(v), RecordEnum<E>::last, what);
    }
    static E Read(RecordReader& r, RecordLimits, std::string_view) {
        return static_cast<E>(r.Enum(RecordEnum<E>::last, RecordEnum<E>::word));
    }
};

template <class T>
struct RecordCodec<std::vector<T>> {
    static RecordType Type() { return RecordType::List(RecordCodec<T>::Type()); }
    static void Write(RecordWriter& w, const std::vector<T>& list, RecordLimits limits,
                      std::string_view what) {
        w.Count(list.size(), limits.front(), what);
        const std::string entry = EntryName(what);
        for (const T& v : list) RecordCodec<T>::Write(w, v, limits.subspan(1), entry);
    }
    static std::vector<T> Read(RecordReader& r, RecordLimits limits, std::string_view what) {
        const std::uint32_t count = r.Count(limits.front(), what);
        const std::string entry = EntryName(what);
        std::vector<T> list;
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            list.push_back(RecordCodec<T>::Read(r, limits.subspan(1), entry));
        return list;
    }

private:
    // Entries that are lists themselves are named apart from their list; plain values keep
    // the field's name (their errors already say which value is wrong).
    static std::string EntryName(std::string_view what) {
        if constexpr (kRecordListDepth<T> != 0)
            return "an entry of " + std::string(what);
        else
            return std::string(what);
    }
};

// One stored field of record R: its name, the version it first appeared in, its type, and
// how it is written and read.
template <class R>
struct RecordField {
    std::string name;
    std::uint16_t since = 1;
    RecordType type;
    std::function<void(RecordWriter&, const R&)> write;
    std::function<void(RecordReader&, R&)> read;
};

// The field `name` of R, stored from `member` with one entry limit per list level.
template <class R, class M, class T>
RecordField<R> MakeRecordField(std::string_view name, T M::*member,
                               std::array<std::size_t, kRecordListDepth<T>> limits = {},
                               std::uint16_t since = 1) {
    static_assert(std::is_base_of_v<M, R>, "the member belongs to another record");
    RecordField<R> f;
    f.name = std::string(name);
    f.since = since;
    f.type = RecordCodec<T>::Type();
    f.write = [member, limits, name = f.name](RecordWriter& w, const R& record) {
        RecordCodec<T>::Write(w, record.*member, limits, name);
    };
    f.read = [member, limits, name = f.name](RecordReader& r, R& record) {
        record.*member = RecordCodec<T>::Read(r, limits, name);
    };
    return f;
}

// Every stored field of record R in stored order, under the class name the record carries.
template <class R>
struct RecordTable {
    std::string className;
    std::vector<RecordField<R>> fields;

    // The version written: that of the newest field.
    std::uint16_t Version() const {
        std::uint16_t version = 1;
        for (const auto& f : fields) version = std::max(version, f.since);
        return version;
    }

    // The whole record at the newest version; throws RecordFormatError past a limit.
    Bytes Write(const R& record) const {
        RecordWriter w;
        w.Header(className, Version(), fields.size());
        for (const auto& f : fields) {
            w.FieldHeader(f.name, f.type);
            f.write(w, record);
        }
        return w.Take();
    }

    // The fields after a preamble naming this class; a field newer than the record's version
    // keeps the value R starts with. Throws RecordFormatError.
    R ReadBody(RecordReader& r, const RecordReader::Preamble& preamble) const {
        if (preamble.version > Version())
            r.FailAt(preamble.versionAt, "format version " + std::to_string(preamble.version) +
                                             " is newer than this game reads (up to " +
                                             std::to_string(Version()) + ")");
        const auto stored = std::count_if(fields.begin(), fields.end(), [&](const auto& f) {
            return f.since <= preamble.version;
        });
        R record{};
        r.FieldCount(static_cast<std::size_t>(stored));
        for (const auto& f : fields) {
            if (f.since > preamble.version) continue;
            r.FieldHeader(f.name, f.type);
            f.read(r, record);
        }
        r.End();
        return record;
    }
};

// Runs `read` over bytes of a sane size and turns every failure into an error text.
template <class T, class F>
Result<T> ReadGuarded(std::span<const std::uint8_t> bytes, F&& read) {
    if (bytes.size() > kMaxRecordBytes)
        return Result<T>::Fail("the record is " + std::to_string(bytes.size()) +
                               " bytes, more than the limit of " + std::to_string(kMaxRecordBytes));
    try {
        RecordReader r(bytes);
        return Result<T>::Ok(read(r));
    } catch (const std::exception& e) {
        return Result<T>::Fail(e.what());
    }
}

// A record of the table's class, of any version up to the table's.
template <class R>
Result<R> ReadRecord(const RecordTable<R>& table, std::span<const std::uint8_t> bytes) {
    return ReadGuarded<R>(bytes, [&table](RecordReader& r) {
        const RecordReader::Preamble preamble = r.ReadPreamble();
        if (preamble.className != table.className)
            r.Fail("the record is of class " + RecordReader::Shown(preamble.className) +
                   " where '" + table.className + "' was expected");
        return table.ReadBody(r, preamble);
    });
}

// The record's bytes, or why the format cannot hold it.
template <class R>
Result<Bytes> WriteRecord(const RecordTable<R>& table, const R& record) {
    try {
        return Result<Bytes>::Ok(table.Write(record));
    } catch (const std::exception& e) {
        return Result<Bytes>::Fail(e.what());
    }
}

}  // namespace tg
