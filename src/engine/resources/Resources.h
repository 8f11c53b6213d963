#pragma once
// Resources: assets by resource path without extension ("Language/VELD_en",
// "Sounds/SFX/match"), looked up in the resource folders of the build tree or the install.
// A missing asset loads nothing and is logged once for the folders searched.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

class Resources {
public:
    // Folders searched in order. Default: <exe dir>/resources, then the installed data folder
    // (<exe dir>/../share/games/terraglob).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // Counts SetRoots calls: caches of loaded resources start afresh when it changes (a file
    // missing from the old folders may be found in the new ones).
    static unsigned RootsVersion();
    // The default folders next to the running program.
    static std::vector<std::filesystem::path> DefaultRoots();

    // The file for a resource path with one of `extensions` (".xml", ...). Paths that climb
    // out of the folder ("..", absolute) are refused.
    static std::optional<std::filesystem::path> Resolve(
        std::string_view path, std::initializer_list<std::string_view> extensions);
    // A text asset (.xml, .txt, .json), read whole.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file of an audio clip (.ogg: every sound is Ogg Vorbis).
    static std::optional<std::filesystem::path> AudioFile(std::string_view path);
};

}  // namespace tg
