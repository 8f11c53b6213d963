#pragma once
// PlayerPrefs: the key-value preference store. One SQLite file, typed int/float/string
// values, reads served from an in-memory cache, every write on disk before it returns.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tg {

class PlayerPrefs {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens (or creates) the store file. A file that fails its integrity check is moved
    // aside (never deleted) and a fresh store is used, with a log line. Returns false
    // only when no store could be opened at all; the game then runs on the memory cache.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();
    // Path of the open store file (empty when none).
    static std::filesystem::path FilePath();

    // A key never written, or written with another type, reads as `defaultValue`.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already durable; kept for callers that flush by habit.
    static void Save() {}

    // Every key with its value, sorted by key (state dumps).
    static std::vector<std::pair<std::string, Value>> All();
};

}  // namespace tg
