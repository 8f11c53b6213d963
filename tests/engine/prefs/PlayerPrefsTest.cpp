/*
 * Exercises the static key and value store in memory, with a file behind it, and across reopening.
 * Most of what callers see is tested by one set of tests run in three modes, with Persist standing
 * between the writes and the checks. The other tests prepare a file that is damaged, odd,
 * read-only or impossible to open, or make writing fail, and then check what Open keeps, sets
 * aside or logs. The last one kills a writing process and checks that each stored value is whole.
 * The store is shared by the whole process, so the fixture closes it before and after each test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

#include "support/FileBytes.h"

namespace tg {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using Value = PlayerPrefs::Value;

std::string Garbage(std::size_t size) {
    return test::Garbage(size, 0x9e3779b9u);
}

// Runs SQL on a file directly, to plant rows or tables the store itself would never write.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before SQLite's buffer is freed. Freeing null, as after a success, is
    // allowed.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    // Checked last, so the database is closed even when the SQL failed. A failed assertion leaves
    // only this function, and the calling test goes on.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Every test gets its own folder and starts with a closed, empty store.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // The store is static, so values or an open file from an earlier test would otherwise be
        // seen here.
        PlayerPrefs::Close();
        Debug::ClearRecent();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, as in "Modes/PrefsModeTest" and
        // "DeleteKeyAndDeleteAll/File". Left in, they would turn one folder name into several
        // nested ones.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::path(testing::TempDir()) / ("tg-prefs-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "data" / "prefs.db";  // the folder is missing on purpose
    }

    void TearDown() override {
        // The store lets go of its file before the folder is deleted.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    // Files set aside beside the store.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        std::error_code ec;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception.
        for (const auto& entry : fs::directory_iterator(file_.parent_path(), ec)) {
            std::string name = entry.path().filename().string();
            // The name must start with the prefix, and SQLite's "-wal" and "-shm" companion files
            // are left out, so one damaged store counts as one entry.
            if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

// The behaviour every caller sees must not depend on whether a file backs the store, or on
// whether the values came back from disk after a restart.
enum class Mode { Memory, File, Reopened };

// Runs each of its tests once per mode. In Memory the store is never opened, in File it stays open
// throughout, and in Reopened the checks see only what was read back from disk.
class PrefsModeTest : public PrefsTest, public testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        if (GetParam() != Mode::Memory) {
            ASSERT_TRUE(PlayerPrefs::Open(file_));
        }
    }

    // In Reopened mode, drops everything in memory and reads the file again.
    void Persist() {
        // In the other two modes this does nothing, so tests can call it after any group of
        // writes.
        if (GetParam() != Mode::Reopened) return;
        PlayerPrefs::Close();
        // Several tests write the key "Int". If Close left it in memory, the checks after
        // reopening would prove nothing about the file.
        ASSERT_FALSE(PlayerPrefs::HasKey("Int"));  // nothing survives in memory
        ASSERT_TRUE(PlayerPrefs::Open(file_));
    }
};

std::string ModeName(const testing::TestParamInfo<Mode>& info) {
    switch (info.param) {
        case Mode::Memory:
            return "Memory";
        case Mode::File:
            return "File";
        case Mode::Reopened:
            return "Reopened";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsModeTest,
                         testing::Values(Mode::Memory, Mode::File, Mode::Reopened), ModeName);

enum class Kind { Int, Float, String };

// The type held by the variant picks the setter. get_if gives null for a type that is not held, so
// at most one of these lines writes.
void Store(const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) PlayerPrefs::SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) PlayerPrefs::SetString(key, *s);
}

// Reads `key` as the type of `defaultValue`.
Value Load(const std::string& key, const Value& defaultValue) {
    if (const int* i = std::get_if<int>(&defaultValue)) return PlayerPrefs::GetInt(key, *i);
    if (const float* f = std::get_if<float>(&defaultValue)) return PlayerPrefs::GetFloat(key, *f);
    return PlayerPrefs::GetString(key, std::get<std::string>(defaultValue));
}

// Floats compare by bits, so -0.0 and NaN payloads count.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Plain == would call -0.0 and 0.0 equal and would call a NaN different from itself. The index
    // check above guarantees that `b` holds a float here.
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string Show(const Value& v) {
    // Floats are shown as bits, because two values that differ only in a NaN payload or the sign
    // of zero would be hard to tell apart as numbers. Strings are cut to 40 bytes, as one test
    // stores more than five million.
    if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&v))
        return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(*f));
    const auto& s = std::get<std::string>(v);
    return "string of " + std::to_string(s.size()) + " bytes \"" + s.substr(0, 40) + "\"";
}

TEST_P(PrefsModeTest, UnwrittenOrOtherTypedKeyReadsAsDefault) {
    struct Case {
        const char* what;
        // Nullopt means that the key is never written.
        std::optional<Value> stored;
        Value defaultValue;
    };
    const std::vector<Case> cases = {
        {"never written, read as int", std::nullopt, -77},
        {"never written, read as float", std::nullopt, 2.5f},
        {"never written, read as string", std::nullopt, std::string("fallback")},
        {"int read as float", 3, 2.5f},
        {"int read as string", 3, std::string("fallback")},
        {"float read as int", 4.0f, -77},
        {"float read as string", 4.0f, std::string("fallback")},
        {"numeric string read as int", std::string("12"), -77},
        {"numeric string read as float", std::string("1.5"), 2.5f},
        {"empty string read as int", std::string(), -77},
    };
    // Keys are named by position, so case 3 lives under "Key3". Everything is written first, and
    // one Persist then covers all cases.
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i].stored) Store("Key" + std::to_string(i), *cases[i].stored);
    Persist();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::string key = "Key" + std::to_string(i);
        // Load picks the getter from the type of the default. For an int 3 with the default 2.5f
        // it calls GetFloat, which must return 2.5 and not a converted 3.0.
        Value got = Load(key, c.defaultValue);
        EXPECT_TRUE(SameValue(got, c.defaultValue)) << c.what << ": got " << Show(got);
        // A key counts as present whatever type it holds, even when the read just above gave the
        // default.
        EXPECT_EQ(PlayerPrefs::HasKey(key), c.stored.has_value()) << c.what;
        // The stored value itself is untouched by the wrong-typed read.
        if (c.stored) {
            Value back = Load(key, *c.stored);
            EXPECT_TRUE(SameValue(back, *c.stored)) << c.what << ": got " << Show(back);
        }
    }
}

TEST_P(PrefsModeTest, ValuesReadBackExactly) {
    std::string base64;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Builds 5,242,880 characters. Within a run of 64 each letter appears once, and the next run
    // is shifted by one, so the text repeats only after 4096 characters.
    for (std::size_t i = 0; i < (5u << 20); ++i) base64 += alphabet[(i * 7 + i / 64) % 64];
    base64 += "==";
    // Each entry is a value that a conversion could spoil: the limits of int, a denormal, negative
    // zero, infinity, a NaN with a payload, text with quotes, and an empty key. "before\0after" is
    // built with its length of 12, since a constructor without a length would stop at the NUL
    // after 6.
    const std::vector<std::pair<std::string, Value>> values = {
        {"IntZero", 0},
        {"IntNegative", -1},
        {"IntMin", std::numeric_limits<int>::min()},
        {"IntMax", std::numeric_limits<int>::max()},
        {"FloatTenth", 0.1f},
        {"FloatNegativeZero", -0.0f},
        {"FloatWhole", 3.0f},
        {"FloatDenormal", std::numeric_limits<float>::denorm_min()},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"FloatInfinity", -std::numeric_limits<float>::infinity()},
        {"FloatNaN", std::bit_cast<float>(0x7fc01234u)},
        {"StringEmpty", std::string()},
        {"StringUtf8", std::string("Gyeongbokgung 경복궁 — 故宫 — ☀︎")},
        {"StringQuotes", std::string("it's \"quoted\"; DROP TABLE prefs; --")},
        {"StringNul", std::string("before\0after", 12)},
        {"StringLong", base64},
        {"", std::string("empty key")},
        {"키", 42},
    };
    for (const auto& [key, value] : values) Store(key, value);
    Persist();
    for (const auto& [key, value] : values) {
        Value got = Load(key, value);
        EXPECT_TRUE(SameValue(got, value)) << key << ": got " << Show(got);
    }
}

TEST_P(PrefsModeTest, WriteReplacesTheKeysType) {
    PlayerPrefs::SetInt("Int", 5);
    // A key has one type at a time. The second write replaces the integer, so GetInt below falls
    // back to its default and does not find the old 5.
    PlayerPrefs::SetString("Int", "now a string");
    PlayerPrefs::SetString("Text", "x");
    PlayerPrefs::SetFloat("Text", 1.25f);
    Persist();
    EXPECT_EQ(PlayerPrefs::GetString("Int"), "now a string");
    EXPECT_EQ(PlayerPrefs::GetInt("Int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Text"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Text", "none"), "none");
}

TEST_P(PrefsModeTest, AllListsEveryKeySortedByBytes) {
    PlayerPrefs::SetString("b2", "two");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("B", 0.5f);
    PlayerPrefs::SetInt("b10", 10);
    PlayerPrefs::SetInt("A", 7);
    PlayerPrefs::SetInt("A", 8);  // overwritten, listed once
    Persist();
    // Byte order puts capitals before small letters, and "b10" before "b2" because '1' is less
    // than '2'. Numbers inside keys have no meaning for the order.
    const std::vector<std::pair<std::string, Value>> expected = {
        {"A", 8}, {"B", 0.5f}, {"a", 1}, {"b10", 10}, {"b2", std::string("two")}};
    EXPECT_EQ(PlayerPrefs::All(), expected);
}

TEST_P(PrefsModeTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("Int", 1);
    PlayerPrefs::SetString("Keep", "kept");
    PlayerPrefs::SetFloat("Gone", 2.0f);
    PlayerPrefs::DeleteKey("Gone");
    // Deleting a key that does not exist must leave the others alone.
    PlayerPrefs::DeleteKey("NeverWritten");
    Persist();
    EXPECT_TRUE(PlayerPrefs::HasKey("Int"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_EQ(PlayerPrefs::GetFloat("Gone", -3.0f), -3.0f);

    PlayerPrefs::DeleteAll();
    // In Reopened mode this shows that the deletion reached the file and did not only empty the
    // memory.
    Persist();
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Keep"));

    // The store keeps working after being emptied.
    PlayerPrefs::SetInt("After", 9);
    Persist();
    EXPECT_EQ(PlayerPrefs::GetInt("After"), 9);
    EXPECT_EQ(PlayerPrefs::All().size(), 1u);
}

TEST_P(PrefsModeTest, RevisionMovesOnEveryChangeAndOnlyThen) {
    PlayerPrefs::SetString("Kept", "a");
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;
    } cases[] = {
        {"reads", [] { (void)PlayerPrefs::GetString("Kept"), (void)PlayerPrefs::All(); }, false},
        {"a write of the same value", [] { PlayerPrefs::SetString("Kept", "a"); }, false},
        {"a write of a new value", [] { PlayerPrefs::SetString("Kept", "b"); }, true},
        {"a write of another type", [] { PlayerPrefs::SetInt("Kept", 1); }, true},
        {"a deletion", [] { PlayerPrefs::DeleteKey("Kept"); }, true},
        {"deleting a missing key", [] { PlayerPrefs::DeleteKey("Kept"); }, false},
        {"deleting everything", [] { PlayerPrefs::DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = PlayerPrefs::Revision();
        c.act();
        // Only whether the number moved is checked, not by how much or in which direction.
        EXPECT_EQ(PlayerPrefs::Revision() != before, c.changes) << c.what;
    }
}

TEST_F(PrefsTest, ReopeningMovesTheRevision) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("Saved", 1);
    PlayerPrefs::Close();
    // Taken after Close, so the difference checked below must come from Open itself. A caller that
    // compares revisions then knows to read its values again.
    const std::uint64_t closed = PlayerPrefs::Revision();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_NE(PlayerPrefs::Revision(), closed);
}

TEST_F(PrefsTest, OpenCreatesFolderAndReportsPath) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), file_);
    // The file is there as soon as the store is open, before any value is written.
    EXPECT_TRUE(fs::is_regular_file(file_));
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
}

TEST_F(PrefsTest, ReopeningAnotherFileShowsOnlyItsKeys) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("First", 1);
    fs::path other = dir_ / "other.db";
    // Opening a second file without closing the first must swap the stores, not merge them.
    ASSERT_TRUE(PlayerPrefs::Open(other));
    EXPECT_FALSE(PlayerPrefs::HasKey("First"));
    PlayerPrefs::SetInt("Second", 2);
    // "First" was set before the swap without an explicit Close, so finding it again shows that
    // swapping files lost nothing.
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("First"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Second"));
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    // `make` puts a bad file at the given path. Open must then set it aside unchanged and start
    // with an empty store.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, Garbage(10000)); }},
        {"short garbage", [](const fs::path& f) { WriteBytes(f, "not a database\n"); }},
        {"valid header, wrecked pages",
         [](const fs::path& f) {
             ASSERT_TRUE(PlayerPrefs::Open(f));
             // 300 texts of 100 characters are at least 30,000 bytes, so the file has many pages
             // after the first 4096 bytes.
             for (int i = 0; i < 300; ++i)
                 PlayerPrefs::SetString("Old" + std::to_string(i), std::string(100, 'x'));
             PlayerPrefs::Close();
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 8192u);
             // The first 4096 bytes stay as they were, so the file still begins like a database
             // and the damage shows only further in.
             std::string junk = Garbage(bytes.size() - 4096);
             bytes.replace(4096, junk.size(), junk);
             WriteBytes(f, bytes);
         }},
        {"a prefs table of another shape",
         [](const fs::path& f) {
             // SQLite can read this file, but the table does not have the key, type and value
             // columns used elsewhere in these tests.
             RunSql(f, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES('Old0', 1);");
         }},
        {"a prefs table without a primary key, holding one key twice",
         [](const fs::path& f) {
             // The columns have the right names, but nothing stops a key from appearing twice, and
             // no row says which of the two values counts.
             RunSql(f,
                    "CREATE TABLE prefs(key TEXT NOT NULL, type INTEGER NOT NULL, value);"
                    "INSERT INTO prefs VALUES('Old0', 3, 'first');"
                    "INSERT INTO prefs VALUES('Old0', 3, 'second');");
         }},
        {"a prefs table keyed by two columns",
         [](const fs::path& f) {
             // The primary key covers key and type together, so 'Old0' can be there once as type 3
             // and once as type 1.
             RunSql(f,
                    "CREATE TABLE prefs(key TEXT, type INTEGER, value, PRIMARY KEY(key, type));"
                    "INSERT INTO prefs VALUES('Old0', 3, 'first');"
                    "INSERT INTO prefs VALUES('Old0', 1, 2);");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an empty folder, so the count of files set aside below belongs to this
        // case alone.
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
        c.make(file_);
        // Read before Open, which moves the file, to compare with the copy set aside.
        const std::string original = ReadBytes(file_);
        Debug::ClearRecent();

        // Damage does not count as failure: Open returns true, because the fresh store that
        // replaces the file can be written.
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_FALSE(PlayerPrefs::HasKey("Old0"));

        auto damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(ReadBytes(damaged[0]), original) << "the damaged file must keep its bytes";
        auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
        // The part after the prefix starts with the time in seconds since the epoch. stoll stops
        // at the first character that is not a digit, so text after the number does no harm.
        std::string stamp = damaged[0].filename().string().substr(strlen("prefs.db.damaged-"));
        EXPECT_NEAR(std::stoll(stamp), now, 60);
        EXPECT_TRUE(Debug::RecentContains(damaged[0].filename().string()));
        EXPECT_TRUE(Debug::RecentContains("damaged"));

        PlayerPrefs::SetInt("Fresh", 11);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("Fresh"), 11);
        // The second Open finds a good file, so the number of files set aside must still be one.
        EXPECT_EQ(DamagedFiles().size(), 1u) << "a healthy store is left alone";
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsTest, DamageTwiceInOneSecondKeepsBothCopies) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, Garbage(5000));
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::Close();
    // Both copies are named by the second in which they were set aside, so the names can clash.
    // The different sizes, 5000 and 7000 bytes, show that neither copy replaced the other.
    WriteBytes(file_, Garbage(7000));
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    std::vector<std::size_t> sizes;
    for (const auto& f : DamagedFiles()) sizes.push_back(fs::file_size(f));
    // A directory is listed in no particular order, so the sizes are sorted before they are
    // compared.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5000, 7000}));
}

TEST_F(PrefsTest, EmptyFileIsAFreshStoreNotDamage) {
    fs::create_directories(file_.parent_path());
    // SQLite treats a file of zero bytes as a new database, so there is nothing to set aside.
    WriteBytes(file_, "");
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_TRUE(DamagedFiles().empty());
    PlayerPrefs::SetString("Name", "v");
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "v");
}

TEST_F(PrefsTest, UnreadableRowsAreSkippedLoggedAndKeptOthersLoad) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    // Creates the file and its table for RunSql to add rows to. The store is then closed so that
    // two connections do not work on the file at once.
    PlayerPrefs::SetInt("Good", 5);
    PlayerPrefs::Close();
    struct Row {
        const char* key;
        const char* sql;    // the row's type and value columns
        std::string bytes;  // what UnreadableValue must give back
        const char* why;
    };
    // The type column uses 1 for int, 2 for float and 3 for text, as the reasons show. 4294967296
    // is 2 to the 32nd power, which fits an SQLite integer but not an int. The expected blob has
    // its length given because it starts with a NUL byte, and its literal is split so that the 'A'
    // is not read as one more hex digit after \xff.
    const std::vector<Row> rows = {
        {"UnknownType", "99, 'abc'", "abc", "the type 99 is unknown"},
        {"IntAsText", "1, 'seven'", "seven", "an integer was stored as a text"},
        {"IntTooBig", "1, 4294967296", "4294967296", "out of range"},
        {"FloatAsReal", "2, 1.5", "1.5", "a float was stored as a real number"},
        {"StringAsInt", "3, 12", "12", "a text was stored as an integer"},
        {"StringAsBlob", "3, X'00FF41'",
         std::string("\0\xff"
                     "A",
                     3),
         "stored as a blob"},
        {"StringAsNull", "3, NULL", "", "a text was stored as NULL"},
    };
    std::string sql;
    // `sql` goes in without quotes because it holds two columns. The second row becomes
    // VALUES('IntAsText', 1, 'seven').
    for (const Row& r : rows)
        sql += std::string("INSERT INTO prefs VALUES('") + r.key + "', " + r.sql + ");";
    RunSql(file_, sql);
    Debug::ClearRecent();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    // A bad row is no reason to set the whole file aside, because the good rows would be lost with
    // it.
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("Good"), 5);
    EXPECT_FALSE(PlayerPrefs::UnreadableValue("Good"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // To HasKey such a key looks unwritten. Its raw bytes and the reason can only be had
        // through UnreadableValue.
        EXPECT_FALSE(PlayerPrefs::HasKey(r.key));
        EXPECT_TRUE(Debug::RecentContains(std::string("\"") + r.key + "\" in"));
        EXPECT_TRUE(Debug::RecentContains(r.why));
        const auto kept = PlayerPrefs::UnreadableValue(r.key);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->bytes, r.bytes);
        EXPECT_NE(kept->why.find(r.why), std::string::npos) << kept->why;
    }
    // Writing such a key replaces the bad row for good.
    PlayerPrefs::SetInt("IntAsText", 7);
    EXPECT_FALSE(PlayerPrefs::UnreadableValue("IntAsText"));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("IntAsText"), 7);
    EXPECT_FALSE(PlayerPrefs::UnreadableValue("IntAsText"));
    // Writing one key and reopening must not drop the other unreadable rows.
    EXPECT_TRUE(PlayerPrefs::UnreadableValue("StringAsBlob"));
}

TEST_F(PrefsTest, UnopenableStoreFallsBackToMemory) {
    struct Case {
        const char* what;
        fs::path file;
    };
    // A plain file used as a parent folder. Creating a folder below it fails for root too, so no
    // change of permissions is needed.
    fs::path blocker = dir_ / "plain-file";
    WriteBytes(blocker, "in the way");
    fs::path folder = dir_ / "a-folder";
    fs::create_directories(folder);
    const std::vector<Case> cases = {
        {"folder cannot be made", blocker / "sub" / "prefs.db"},
        {"path is a folder", folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::ClearRecent();
        // False means that nothing will be saved, not that the store is unusable: the writes and
        // reads below still work in memory.
        EXPECT_FALSE(PlayerPrefs::Open(c.file));
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        EXPECT_TRUE(PlayerPrefs::FilePath().empty());
        EXPECT_TRUE(Debug::RecentContains("memory only"));
        EXPECT_FALSE(PlayerPrefs::OpenProblem().empty());
        PlayerPrefs::SetInt("Int", 3);
        PlayerPrefs::SetString("Text", "t");
        EXPECT_EQ(PlayerPrefs::GetInt("Int"), 3);
        EXPECT_EQ(PlayerPrefs::GetString("Text"), "t");
    }
    // Neither of the things in the way may be deleted or overwritten by the attempt to open a
    // store there.
    EXPECT_EQ(ReadBytes(blocker), "in the way");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(PrefsTest, ReadOnlyFileIsReadButChangesStayInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("Kept", 4);
    PlayerPrefs::Close();
    // The bytes are kept to show at the end that changes made in memory never reached the file.
    const std::string before = ReadBytes(file_);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Debug::ClearRecent();

    // Here too Open returns false, yet the values in the file are loaded, as the read of "Kept"
    // shows.
    EXPECT_FALSE(PlayerPrefs::Open(file_));
    EXPECT_TRUE(Debug::RecentContains("read-only"));
    EXPECT_EQ(PlayerPrefs::OpenProblem(), "the file is read-only");
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 4);
    PlayerPrefs::SetInt("Kept", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 5);
    PlayerPrefs::Close();
    EXPECT_EQ(ReadBytes(file_), before);
    EXPECT_TRUE(DamagedFiles().empty());
    fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(PrefsTest, AWritableStoreHasNoOpenProblem) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::OpenProblem(), "");
}

// A full disk, made by a file size limit: every write past it is refused.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // A write past the limit raises SIGXFSZ, which ends the process by default. While the
        // signal is ignored, the write fails with an error instead. This has to come before the
        // limit is lowered.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        // Only the soft limit goes to zero. Lowering the hard limit would be final for a process
        // without privileges, and the destructor could not undo it.
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        // The limit is lifted before the signal handler returns, so no write can meet the limit
        // with the default handling in place. The limit covers the whole process, so objects of
        // this type should live only briefly.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// A write the disk refuses is said once through the handler and tried again with the next
// write, so what was refused reaches the file once the disk takes writes again.
TEST_F(PrefsTest, ARefusedWriteIsToldOnceAndTriedAgain) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    std::vector<std::string> told;
    // The handler holds `told` by reference and is stored in static state, so it is taken out
    // again before the list goes away.
    PlayerPrefs::SetWriteFailureHandler([&](const std::string& why) { told.push_back(why); });
    PlayerPrefs::SetString("Record", "before");
    {
        // Both writes in this block are refused. They must lead to one report, and the values must
        // still be readable from memory.
        FullDisk full;
        PlayerPrefs::SetString("Record", "during");
        PlayerPrefs::SetInt("Refused", 9);
    }
    PlayerPrefs::SetWriteFailureHandler(nullptr);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(Debug::RecentContains("not saved to"));
    EXPECT_EQ(PlayerPrefs::GetString("Record"), "during");

    // This write succeeds and must take the two refused ones with it. Reopening then shows all
    // three values coming from the file.
    PlayerPrefs::SetInt("After", 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetString("Record"), "during");
    EXPECT_EQ(PlayerPrefs::GetInt("Refused"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("After"), 1);
}

// What the writer child puts under index i; the checker recomputes it.
int IntFor(int i) {
    // The three functions depend on the index alone, so the parent process can work out what the
    // child wrote without being sent the values.
    return i * 7919 + 13;
}
float FloatFor(int i) {
    return static_cast<float>(i) * 0.37f + 0.125f;
}
std::string StringFor(int i) {
    std::string s = "value-" + std::to_string(i) + "-";
    // The filler is 200 to 8696 bytes long, in 17 steps of 531, so some texts are larger than 4096
    // bytes. For i = 18 it is 731 times the letter 's'.
    s.append(200 + static_cast<std::size_t>(i % 17) * 531, static_cast<char>('a' + i % 26));
    return s;
}

[[noreturn]] void WriterChild(const fs::path& file, int reportFd) {
    Debug::SetConsoleEnabled(false);
    // _exit is used throughout because the child is a fork of the test program. A normal exit
    // would run the cleanup the parent has registered.
    if (!PlayerPrefs::Open(file)) _exit(3);
    for (int i = 0; i < 1000000; ++i) {
        std::string n = std::to_string(i);
        PlayerPrefs::SetInt("K" + n, IntFor(i));
        PlayerPrefs::SetString("S" + n, StringFor(i));
        PlayerPrefs::SetFloat("F" + n, FloatFor(i));
        PlayerPrefs::SetInt("Counter", i);
        // The index is reported only after all four writes have returned, so a reported index must
        // be found complete in the file. An int is small enough for the pipe to take in one piece.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

TEST_F(PrefsTest, KilledWriterLeavesOnlyWholeValues) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriterChild(file_, fds[1]);
    }
    // The parent gives up its own writing end. While that stayed open, reading would never reach
    // the end of the stream after the child's death.
    close(fds[1]);

    // Collects the indices the child reports as fully written.
    int lastReported = -1;
    // Holds bytes that do not yet make up a whole int, in case a read ends in the middle of one.
    std::string pending;
    // Returns true when bytes came in, and false on a timeout, at the end of the stream or on an
    // error.
    auto readReports = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) return false;
        pending.append(buf, static_cast<std::size_t>(n));
        while (pending.size() >= sizeof(int)) {
            int i;
            // Copied out because the bytes in the string need not be aligned for an int.
            std::memcpy(&i, pending.data(), sizeof i);
            pending.erase(0, sizeof i);
            lastReported = std::max(lastReported, i);
        }
        return true;
    };
    constexpr int kKillAfter = 60;  // enough progress that the kill lands mid-stream
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // Waits until enough is written, the time is up or the child has ended. A quiet second alone
    // does not stop the loop, since waitpid with WNOHANG returns 0 while the child still runs.
    while (lastReported < kKillAfter && std::chrono::steady_clock::now() < deadline)
        if (!readReports(1000) && waitpid(child, nullptr, WNOHANG) != 0) break;
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended through _exit, for example with code 3 because Open failed, was not
    // killed and would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own, status " << status;
    ASSERT_GE(lastReported, kKillAfter) << "writer made too little progress";
    // Reports sent before the kill may still be in the pipe. Left unread, lastReported would be
    // too low and the upper limits below would fail for no reason.
    while (readReports(0)) {
    }
    close(fds[0]);

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_TRUE(DamagedFiles().empty());
    // The counter is saved just before its index is reported. A kill between the two leaves it one
    // ahead, and it can never be behind a report.
    int counter = PlayerPrefs::GetInt("Counter", -1);
    EXPECT_GE(counter, lastReported);
    EXPECT_LE(counter, lastReported + 1);

    for (const auto& [key, value] : PlayerPrefs::All()) {
        if (key == "Counter") continue;
        ASSERT_GE(key.size(), 2u) << key;
        // The number follows the one-letter prefix, so "S12" is the text for index 12.
        int i = std::stoi(key.substr(1));
        // The round the kill interrupted may have left some of its keys, so one index past the
        // last report is allowed.
        EXPECT_LE(i, lastReported + 1) << key << " was never written";
        Value expected;
        switch (key[0]) {
            case 'K':
                expected = IntFor(i);
                break;
            case 'S':
                expected = StringFor(i);
                break;
            case 'F':
                expected = FloatFor(i);
                break;
            default:
                ADD_FAILURE() << "unexpected key " << key;
                // Goes on with the next key of the loop, because `expected` was not set for this
                // one.
                continue;
        }
        EXPECT_TRUE(SameValue(value, expected)) << key << ": got " << Show(value);
    }
    // The loop above checks only the keys that are there. This one finds a reported value that is
    // missing.
    for (int i = 0; i <= lastReported; ++i)
        for (const char* prefix : {"K", "S", "F"})
            EXPECT_TRUE(PlayerPrefs::HasKey(prefix + std::to_string(i))) << prefix << i;
}

}  // namespace
}  // namespace tg
