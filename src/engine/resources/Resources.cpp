#include "engine/resources/Resources.h"

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Debug.h"

namespace tg {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path>& RootList() {
    static std::vector<fs::path> roots = Resources::DefaultRoots();
    return roots;
}

unsigned& RootsVersionCounter() {
    static unsigned version = 0;
    return version;
}

// The path as a log line can show it: control bytes and backslashes as \xNN escapes, so a
// hostile name cannot forge or break lines.
std::string Printable(std::string_view path) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Paths already reported missing from the current folders.
std::set<std::string>& LoggedMissing() {
    static std::set<std::string> logged;
    return logged;
}

void LogMissingOnce(std::string_view path) {
    if (LoggedMissing().insert(std::string(path)).second)
        Debug::LogWarning("Resource not found: " + Printable(path));
}

void LogRefused(std::string_view path) {
    Debug::LogError("Refused resource path: " + Printable(path));
}

// Whether `file`, with every link followed, still lies inside `root` (links followed too).
bool LiesInside(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    const fs::path realFile = fs::canonical(file, ec);
    if (ec) return false;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    auto [rootEnd, fileAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    (void)fileAt;
    return rootEnd == realRoot.end();
}

bool IsSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    fs::path p{std::string(path)};
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::vector<fs::path> Resources::DefaultRoots() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {fs::current_path(ec) / "resources"};
    fs::path dir = exe.parent_path();
    // The build tree keeps them next to the program; an install in its data folder.
    return {dir / "resources", (dir / TG_RESOURCES_FROM_BINARY).lexically_normal()};
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    RootList() = std::move(roots);
    ++RootsVersionCounter();
    LoggedMissing().clear();  // missing from other folders is news again
}
const std::vector<fs::path>& Resources::Roots() {
    return RootList();
}
unsigned Resources::RootsVersion() {
    return RootsVersionCounter();
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           std::initializer_list<std::string_view> extensions) {
    if (!IsSafeRelative(path)) {
        LogRefused(path);
        return std::nullopt;
    }
    std::error_code ec;
    for (const auto& root : RootList())
        for (std::string_view ext : extensions) {
            fs::path candidate = root / (std::string(path) + std::string(ext));
            if (!fs::is_regular_file(candidate, ec)) continue;
            // A link may point anywhere; only what really lies in the folder is a resource.
            if (!LiesInside(candidate, root)) {
                LogRefused(path);
                return std::nullopt;
            }
            return candidate;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path, {".xml", ".txt", ".json"});
    if (!file) {
        LogMissingOnce(path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Debug::LogError("Resource could not be read: " + file->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<fs::path> Resources::AudioFile(std::string_view path) {
    auto file = Resolve(path, {".ogg"});
    if (!file) LogMissingOnce(path);
    return file;
}

}  // namespace tg
