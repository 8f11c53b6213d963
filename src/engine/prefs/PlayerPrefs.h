#pragma once
// PlayerPrefs: the key-value preference store. One SQLite file, typed int/float/string
// values, reads served from an in-memory cache, every write on disk before it returns.
// Without an open file the same calls work on the cache alone (tests, tools). Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tg {

class PlayerPrefs {
public:
    using Value = std::variant<int, float, std::string>;
    // A stored value that does not hold what its row's type says: its bytes as stored (text
    // and blobs exactly, numbers in decimal, NULL empty) and why it cannot be read.
    struct Unreadable {
        std::string bytes;
        std::string why;
    };

    // Opens (or creates) the store file. A file that fails its integrity check is moved
    // aside (never deleted) and a fresh store is used, with a log line. Returns false
    // only when no store could be opened at all; the game then runs on the memory cache.
    // A read-only file is read but never written (returns false). Opening again closes the
    // previous store first; the cache then holds the file's keys.
    static bool Open(const std::filesystem::path& file);
    // Closes the file and empties the cache; later calls work on memory until the next Open.
    static void Close();
    static bool IsOpen();
    // Why the last Open left no file to save into (it failed, or the file is read-only); empty
    // when the store is writable or was never opened. Nothing of this run then reaches the disk.
    static const std::string& OpenProblem();
    // Called at the first write the disk refuses after each Open, with the reason. Every later
    // write tries again, and takes the refused values along once the disk accepts.
    static void SetWriteFailureHandler(std::function<void(const std::string& why)> handler);
    // Path of the open store file (empty when none).
    static std::filesystem::path FilePath();

    // A key never written, or written with another type, reads as `defaultValue`.
    // A Set replaces the key whatever type it held; when the disk refuses a write the error
    // is logged and the value still holds in memory for this run. Setting the value a key
    // already holds writes nothing.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // Changes whenever any value changes, is deleted or loaded, so a caller can keep what it
    // derived from a value and read the store again only after a change.
    static std::uint64_t Revision();
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already durable; kept for callers that flush by habit.
    static void Save() {}

    // The value of `key` whatever its type; none when never written.
    static std::optional<Value> Find(const std::string& key);
    // The value of `key` as found in the file when it could not be read (it then reads as
    // never written); none once the key is written or deleted in this run.
    static std::optional<Unreadable> UnreadableValue(const std::string& key);

    // Every key with its value, sorted by key (state dumps).
    static std::vector<std::pair<std::string, Value>> All();
};

}  // namespace tg
