#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Debug.h"

// Layout of the store file: one table, one row a key.
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value)
// `value` has no declared type so SQLite keeps what we bind without conversion.
// Floats are kept as their 32-bit pattern in an INTEGER: a REAL column would turn NaN into
// NULL and may store whole numbers as integers (losing -0.0), and a float must read back
// bit for bit.

namespace tg {
namespace {

namespace fs = std::filesystem;

enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// How opening a file went, so a locked or unreadable file is never mistaken for a damaged one.
enum class OpenResult { Ok, Damaged, Failed };

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    fs::path path;
    std::map<std::string, PlayerPrefs::Value> cache;            // ordered, so All() comes sorted
    std::map<std::string, PlayerPrefs::Unreadable> unreadable;  // rows that did not read
    std::set<std::string> unsaved;  // keys whose last write the disk refused, tried again later
    std::string openProblem;        // why the last Open left nothing to save into
    std::uint64_t revision = 0;     // counts every change of the cache, never goes back
    std::function<void(const std::string&)> onWriteFailure;
    bool writeFailureTold = false;

    void Forget() {
        ++revision;
        cache.clear();
        unreadable.clear();
        unsaved.clear();
        writeFailureTold = false;
    }

    void Release() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        upsert = remove = removeAll = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Silent on purpose: the log may already be gone when statics are torn down.
    ~Store() { Release(); }
};

Store& S() {
    static Store store;
    return store;
}

std::string Describe(const fs::path& file) {
    return "\"" + file.string() + "\"";
}

std::string DbError(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that returns no rows we need; on failure `rcOut` holds the code.
bool Exec(sqlite3* db, const char* sql, int& rcOut) {
    char* err = nullptr;
    rcOut = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    sqlite3_free(err);
    return rcOut == SQLITE_OK;
}

// First column of the first row as text; empty when there is no row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    out.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text) out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// What the value column holds, for a line saying why a row cannot be read.
const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

// Reads one row as the type it claims. False, with `why`, when the value is not what the type
// column says (or the type is none of ours).
bool ReadRow(sqlite3_stmt* stmt, std::string& key, PlayerPrefs::Value& value, std::string& why) {
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    key.assign(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    const int type = sqlite3_column_int(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    auto mismatch = [&](const char* wanted) {
        why = std::string(wanted) + " was stored as " + StorageName(storage);
        return false;
    };
    switch (static_cast<ValueType>(type)) {
        case ValueType::Int: {
            if (storage != SQLITE_INTEGER) return mismatch("an integer");
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v < INT_MIN || v > INT_MAX) {
                why = "the integer " + std::to_string(v) + " is out of range";
                return false;
            }
            value = static_cast<int>(v);
            return true;
        }
        case ValueType::Float: {
            if (storage != SQLITE_INTEGER) return mismatch("a float");
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v < 0 || v > UINT32_MAX) {
                why = "the float pattern " + std::to_string(v) + " is out of range";
                return false;
            }
            value = std::bit_cast<float>(static_cast<std::uint32_t>(v));
            return true;
        }
        case ValueType::String: {
            if (storage != SQLITE_TEXT) return mismatch("a text");
            const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
            value = std::string(text ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
            return true;
        }
    }
    why = "the type " + std::to_string(type) + " is unknown";
    return false;
}

// The value column's bytes as stored (text and blobs exactly, numbers in decimal).
std::string RawValue(sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) return {};
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
    return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
}

// Reads every row into the cache. A row we cannot make sense of is left in the file
// untouched (a later write of that key replaces it), logged, and its bytes are kept for
// whoever owns the key to rescue; never fatal.
int LoadCache(Store& s) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string key, why;
    PlayerPrefs::Value value;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (ReadRow(stmt, key, value, why)) {
            s.cache[key] = std::move(value);
            ++s.revision;
        } else {
            Debug::LogError("PlayerPrefs: the value of key \"" + key + "\" in " + Describe(s.path) +
                            " cannot be read (" + why + "); it is left in the file");
            s.unreadable[key] = {RawValue(stmt), why};
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Prepares the write statements once for the whole session. A table of our name but
// another shape is as unusable as a damaged file.
OpenResult PrepareWrites(Store& s, std::string& why) {
    auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(s.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    };
    int rc;
    if ((rc = prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                      &s.upsert)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs WHERE key = ?1", &s.remove)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs", &s.removeAll)) != SQLITE_OK) {
        why = "unexpected table layout: " + DbError(s.db, rc);
        s.Release();
        return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenResult::Damaged
                                                           : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Opens the file, checks it and readies the table and statements. On anything but Ok the
// store is released again and `why` says what went wrong.
OpenResult TryOpen(Store& s, std::string& why) {
    int rc =
        sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& what, int code) {
        why = what + ": " + DbError(s.db, code);
        s.Release();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail("cannot open", rc);
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, 2000);

    // SQLite quietly falls back to read-only when the file is not writable. The keys are
    // still worth showing, but nothing could be saved, so the store runs from memory.
    if (sqlite3_db_readonly(s.db, "main") == 1) {
        why = "the file is read-only";
        LoadCache(s);
        s.Release();
        return OpenResult::Failed;
    }

    std::string check;
    rc = QueryText(s.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail("integrity check failed", rc);
    if (check != "ok") {
        why = "integrity check failed: " + check;
        s.Release();
        return OpenResult::Damaged;
    }

    // Everything is checked and read before the first write, so a file set aside keeps
    // exactly the bytes it had.
    std::string hasTable;
    rc = QueryText(s.db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                   hasTable);
    if (rc != SQLITE_OK) return fail("cannot read the schema", rc);
    if (!hasTable.empty()) {
        // Without a unique key a write would add a second row beside the first, and which of
        // them reads back would be chance.
        std::string keyIsPrimary;
        rc = QueryText(s.db,
                       "SELECT 1 FROM pragma_table_info('prefs') WHERE name = 'key' AND pk = 1 "
                       "AND NOT EXISTS (SELECT 1 FROM pragma_table_info('prefs') WHERE pk > 1)",
                       keyIsPrimary);
        if (rc != SQLITE_OK) return fail("cannot read the table layout", rc);
        if (keyIsPrimary.empty()) {
            why = "unexpected table layout: \"key\" is not the primary key";
            s.Release();
            return OpenResult::Damaged;
        }
        if (OpenResult r = PrepareWrites(s, why); r != OpenResult::Ok) return r;
        rc = LoadCache(s);
        if (rc != SQLITE_OK) {
            why = "cannot read the keys: " + DbError(s.db, rc);
            s.Release();
            s.Forget();
            return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenResult::Damaged
                                                               : OpenResult::Failed;
        }
    }

    std::string mode;
    rc = QueryText(s.db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail("cannot set the journal mode", rc);
    // Some file systems cannot share memory for WAL; the rollback journal is still safe.
    if (mode != "wal")
        Debug::LogWarning("PlayerPrefs: " + Describe(s.path) + " runs in journal mode \"" + mode +
                          "\" instead of WAL");
    if (!Exec(s.db, "PRAGMA synchronous=FULL", rc)) return fail("cannot set synchronous", rc);

    if (hasTable.empty()) {
        if (!Exec(s.db,
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                  rc))
            return fail("cannot create the table", rc);
        if (OpenResult r = PrepareWrites(s, why); r != OpenResult::Ok) return r;
    }
    return OpenResult::Ok;
}

// Moves the file and its WAL side files to "<file>.damaged-<unix seconds>", keeping every
// byte for a later look. A name already taken gets a counter so nothing is overwritten.
bool MoveAside(const fs::path& file, fs::path& aside) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    std::string base = file.string() + ".damaged-" + std::to_string(seconds);
    std::error_code ec;
    aside = base;
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
        aside = base + "." + std::to_string(n);

    fs::rename(file, aside, ec);
    if (ec) return false;
    // A stale WAL left beside a fresh file would be replayed into it; it goes with its file.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        fs::path from = file.string() + side;
        if (fs::exists(from, ec)) fs::rename(from, aside.string() + side, ec);
    }
    return true;
}

// Runs a prepared write and leaves the statement ready for reuse; false when the disk refused.
bool Commit(sqlite3_stmt* stmt, const std::string& what) {
    Store& s = S();
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    const std::string why = DbError(s.db, rc);
    Debug::LogError("PlayerPrefs: " + what + " not saved to " + Describe(s.path) + ": " + why);
    if (!s.writeFailureTold && s.onWriteFailure) {
        s.writeFailureTold = true;
        s.onWriteFailure(why);
    }
    return false;
}

// Writes one value to the file; false when the disk refused it.
bool WriteRow(const std::string& key, const PlayerPrefs::Value& value) {
    sqlite3_stmt* st = S().upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(st, 2, static_cast<int>(ValueType::Int));
        sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(st, 2, static_cast<int>(ValueType::Float));
        sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(st, 2, static_cast<int>(ValueType::String));
        sqlite3_bind_text64(st, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Commit(st, "key \"" + key + "\"");
}

// Once the disk takes writes again, the values it refused earlier follow.
void RetryUnsaved(Store& s) {
    for (auto it = s.unsaved.begin(); it != s.unsaved.end();) {
        auto value = s.cache.find(*it);
        if (value != s.cache.end() && !WriteRow(*it, value->second)) return;
        it = s.unsaved.erase(it);
    }
}

void Write(const std::string& key, PlayerPrefs::Value value) {
    Store& s = S();
    // Storing the value a key already holds changes nothing, and each write is a synced commit.
    if (auto it = s.cache.find(key);
        it != s.cache.end() && it->second == value && s.unsaved.empty() && !s.unreadable.count(key))
        return;
    // The cache follows even when the disk refused, so the session stays consistent.
    s.cache[key] = std::move(value);
    ++s.revision;
    s.unreadable.erase(key);
    if (!s.db) return;
    if (WriteRow(key, s.cache[key])) {
        s.unsaved.erase(key);
        RetryUnsaved(s);
    } else {
        s.unsaved.insert(key);
    }
}

template <typename T>
T Read(const std::string& key, const T& defaultValue) {
    const auto& cache = S().cache;
    auto it = cache.find(key);
    if (it == cache.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& file) {
    Close();
    Store& s = S();
    s.path = file;
    s.openProblem.clear();

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot create the folder of " + Describe(file) + ": " +
                        ec.message() + "; keeping preferences in memory only");
        s.path.clear();
        s.openProblem = "cannot create its folder: " + ec.message();
        return false;
    }

    std::string why;
    OpenResult result = TryOpen(s, why);
    if (result == OpenResult::Damaged) {
        fs::path aside;
        if (!MoveAside(file, aside)) {
            Debug::LogError("PlayerPrefs: store " + Describe(file) + " is damaged (" + why +
                            ") and cannot be moved aside; keeping preferences in memory only");
            s.path.clear();
            s.openProblem = why;
            return false;
        }
        Debug::LogError("PlayerPrefs: store " + Describe(file) + " is damaged (" + why +
                        "); moved it to " + Describe(aside) + " and started a fresh store");
        s.Forget();
        result = TryOpen(s, why);
    }
    if (result != OpenResult::Ok) {
        Debug::LogError("PlayerPrefs: cannot open store " + Describe(file) + " (" + why +
                        "); keeping preferences in memory only");
        s.path.clear();
        s.openProblem = why;
        return false;
    }
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    s.Release();
    s.Forget();
    s.path.clear();
    s.openProblem.clear();
}

const std::string& PlayerPrefs::OpenProblem() {
    return S().openProblem;
}

void PlayerPrefs::SetWriteFailureHandler(std::function<void(const std::string& why)> handler) {
    S().onWriteFailure = std::move(handler);
}

bool PlayerPrefs::IsOpen() {
    return S().db != nullptr;
}

fs::path PlayerPrefs::FilePath() {
    return S().path;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

std::uint64_t PlayerPrefs::Revision() {
    return S().revision;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().cache.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    if (s.db) {
        sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        Commit(s.remove, "deletion of key \"" + key + "\"");
    }
    if (s.cache.erase(key) != 0) ++s.revision;
    s.unreadable.erase(key);
    s.unsaved.erase(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    if (s.db) Commit(s.removeAll, "deletion of all keys");
    s.Forget();
}

std::optional<PlayerPrefs::Value> PlayerPrefs::Find(const std::string& key) {
    const auto& cache = S().cache;
    auto it = cache.find(key);
    if (it == cache.end()) return std::nullopt;
    return it->second;
}

std::optional<PlayerPrefs::Unreadable> PlayerPrefs::UnreadableValue(const std::string& key) {
    const auto& unreadable = S().unreadable;
    auto it = unreadable.find(key);
    if (it == unreadable.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, PlayerPrefs::Value>> PlayerPrefs::All() {
    const auto& cache = S().cache;
    return {cache.begin(), cache.end()};
}

}  // namespace tg
