/*
 * Finds, reads and writes the small JSON record of the window's rectangle and fullscreen flag.
 * Load checks the file step by step and gives up at the first problem, so a caller gets either a
 * complete geometry or none. Save writes the same field names that Load looks up, so a name
 * changed in one must change in the other.
 */
#include "engine/platform/WindowGeometryFile.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Debug.h"

namespace tg {
namespace {

// Enough for any JSON of five numbers; anything longer is not our file.
constexpr std::uintmax_t kMaxFileBytes = 4096;

// Leaves `out` untouched on failure. The value is read as 64 bits first, so 3000000000 is refused
// instead of wrapping into an int.
bool ReadInt(const nlohmann::json& j, const char* name, int& out, std::string& error) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) {
        error = std::string("\"") + name + "\" is missing or not a whole number";
        return false;
    }
    const auto v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        error = std::string("\"") + name + "\" is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::filesystem::path WindowGeometryFile::DefaultPath() {
    std::filesystem::path base;
    // A relative or empty XDG_CONFIG_HOME is skipped for HOME; with neither, the empty path makes
    // Load find nothing and Save return false.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / "brimvale" / "terraglob" / "window.json";
}

std::optional<WindowGeometry> WindowGeometryFile::Load(const std::filesystem::path& path,
                                                       std::string& error) {
    error.clear();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
    // The size is checked before reading, so an oversized file is not pulled into memory.
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kMaxFileBytes) {
        error = "not a small file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns off exceptions: bad JSON, an empty file included, comes back as a discarded
    // value.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    WindowGeometry g;
    if (!ReadInt(j, "x", g.rect.x, error) || !ReadInt(j, "y", g.rect.y, error) ||
        !ReadInt(j, "width", g.rect.w, error) || !ReadInt(j, "height", g.rect.h, error))
        return std::nullopt;
    // A file without this field still loads, as a windowed one.
    auto full = j.find("fullscreen");
    if (full != j.end()) {
        if (!full->is_boolean()) {
            error = "\"fullscreen\" is not true or false";
            return std::nullopt;
        }
        g.fullscreen = full->get<bool>();
    }
    return g;
}

bool WindowGeometryFile::Save(const std::filesystem::path& path, const WindowGeometry& g) {
    if (path.empty()) return false;
    std::error_code ec;
    // If the folder cannot be made, the write below fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    const nlohmann::json j = {{"x", g.rect.x},
                              {"y", g.rect.y},
                              {"width", g.rect.w},
                              {"height", g.rect.h},
                              {"fullscreen", g.fullscreen}};
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The enclosing scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << j.dump() << "\n";
        if (!out.flush()) {
            Debug::LogWarning("Window geometry could not be written: " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Debug::LogWarning("Window geometry could not be written: " + path.string());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace tg
