/*
 * Resolves icon names to code points and sets up Text objects to show them. The first lookup loads
 * the name table from disk, or falls back to the built-in names, and later lookups reuse it.
 * Create and Apply both go through Codepoint, and both log an unknown name and stop before they
 * change or create anything.
 */
#include "engine/ui/MaterialIcons.h"

#include <charconv>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace tg {
namespace {

constexpr const char* kTable =
    "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

// Used when the package's table is not installed.
const std::map<std::string, char32_t, std::less<>> kBuiltin = {
    {"add", 0xe145},           {"arrow_back", 0xe5c4},     {"arrow_forward", 0xe5c8},
    {"card_giftcard", 0xe8f6}, {"check", 0xe5ca},          {"close", 0xe5cd},
    {"emoji_events", 0xea65},  {"favorite", 0xe87d},       {"help", 0xe887},
    {"home", 0xe88a},          {"info", 0xe88e},           {"language", 0xe894},
    {"lock", 0xe897},          {"lock_open", 0xe898},      {"music_note", 0xe405},
    {"music_off", 0xe440},     {"pause", 0xe034},          {"play_arrow", 0xe037},
    {"public", 0xe80b},        {"refresh", 0xe5d5},        {"settings", 0xe8b8},
    {"share", 0xe80d},         {"shopping_cart", 0xe8cc},  {"star", 0xe838},
    {"undo", 0xe166},          {"volume_off", 0xe04f},     {"volume_up", 0xe050},
    {"cloud_upload", 0xe2c3},  {"cloud_download", 0xe2c0}, {"notifications", 0xe7f4},
};

// Lines of the table look like:	"settings": e8b8,
std::map<std::string, char32_t, std::less<>> LoadTable() {
    // For the line "settings": e8b8, the quotes bound the name, the blank after the colon is
    // skipped, and the hexadecimal parse stops at the comma with 0xe8b8. A line that does not fit
    // this form is passed over.
    std::map<std::string, char32_t, std::less<>> table;
    std::ifstream in(kTable);
    std::string line;
    while (std::getline(in, line)) {
        auto q1 = line.find('"');
        // A failed search hands npos on to the next step, so the one test on colon covers all
        // three.
        auto q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        auto colon = q2 == std::string::npos ? q2 : line.find(':', q2);
        if (colon == std::string::npos) continue;
        std::size_t b = line.find_first_not_of(" \t", colon + 1);
        if (b == std::string::npos) continue;
        unsigned value = 0;
        // from_chars neither skips blanks nor accepts a 0x prefix, which is why b must already
        // point at the first digit.
        auto [p, ec] = std::from_chars(line.data() + b, line.data() + line.size(), value, 16);
        // Zero and values beyond 0x10FFFF, the last Unicode code point, are refused.
        if (ec != std::errc{} || p == line.data() + b || value == 0 || value > 0x10FFFF) continue;
        // When a name occurs twice, emplace keeps the first.
        table.emplace(line.substr(q1 + 1, q2 - q1 - 1), static_cast<char32_t>(value));
    }
    // A file that cannot be opened yields no lines and ends up here too. The built-in names
    // replace the table; they are not merged into one that loaded.
    if (table.empty()) {
        Debug::LogWarning(std::string("Icon name table not found (") + kTable +
                          "); using the built-in names");
        return kBuiltin;
    }
    return table;
}

const std::map<std::string, char32_t, std::less<>>& Table() {
    // A local static is initialised once, on the first call, so the file is read and the fallback
    // warning logged at most once.
    static const auto table = LoadTable();
    return table;
}

}  // namespace

std::optional<char32_t> MaterialIcons::Codepoint(std::string_view name) {
    // The std::less<> comparator lets find take the string_view without building a std::string.
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

std::string MaterialIcons::Glyph(std::string_view name) {
    auto cp = Codepoint(name);
    return cp ? TextLayout::EncodeUtf8(*cp) : std::string();
}

std::string MaterialIcons::Glyph(char32_t codepoint) {
    return TextLayout::EncodeUtf8(codepoint);
}

bool MaterialIcons::Apply(Text* text, std::string_view icon) {
    if (!text) return false;
    // Looked up before the first setter, so an unknown name leaves the Text as it was.
    auto cp = Codepoint(icon);
    if (!cp) {
        Debug::LogWarning("Unknown icon '" + std::string(icon) + "'");
        return false;
    }
    text->SetFont(std::string(FontLibrary::kIconFont));
    text->SetText(Glyph(*cp));
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    text->SetRaycastTarget(false);  // decoration: the pointer goes to what the icon sits on
    return true;
}

Text* MaterialIcons::Create(std::string name, std::string_view icon, Transform* parent, float size,
                            const Color& color) {
    // Checked before the object is made, so an unknown name leaves no empty object under the
    // parent.
    if (!Codepoint(icon)) {
        Debug::LogWarning("Unknown icon '" + std::string(icon) + "'");
        return nullptr;
    }
    GameObject* go = GameObject::CreateUI(std::move(name), parent);
    go->rectTransform()->SetSizeDelta({size, size});
    Text* t = go->AddComponent<Text>();
    Apply(t, icon);
    // Adding a half rounds to the nearest whole size: 23.6 becomes 24.
    t->SetFontSize(static_cast<int>(size + 0.5f));
    t->SetColor(color);
    return t;
}

}  // namespace tg
