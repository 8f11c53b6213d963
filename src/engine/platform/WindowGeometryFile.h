#pragma once
// WindowGeometryFile: where the game window stood and how big it was when the game last closed,
// kept in a small JSON file of the user's config folder. It is a fact about this machine's
// displays, not part of the save: it never travels with a backup and stays out of the
// preference store the state dumps list.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/WindowLayout.h"

namespace tg {

// The windowed rectangle (kept while fullscreen too) and whether the window was fullscreen.
struct WindowGeometry {
    WindowRect rect;
    bool fullscreen = false;
    bool operator==(const WindowGeometry&) const = default;
};

class WindowGeometryFile {
public:
    // The file in the user's config folder: $XDG_CONFIG_HOME (or ~/.config)/brimvale/terraglob.
    static std::filesystem::path DefaultPath();
    // The geometry in `path`; nullopt when there is no file, and also, with `error` set, when
    // the file cannot be read as one (not JSON, a missing or non-integer field).
    static std::optional<WindowGeometry> Load(const std::filesystem::path& path,
                                              std::string& error);
    // Writes the geometry (through a temporary file, so a crash leaves the old one whole);
    // false with a log line when it cannot.
    static bool Save(const std::filesystem::path& path, const WindowGeometry& geometry);
};

}  // namespace tg
