#pragma once
// MaterialIcons: the Material Design icon font, by icon name ("settings", "close") or code
// point. Names come from the font package's code point table; a few common icons are built in
// for machines without it. Icons are Text in the icon font, so they tint, fade and scale
// like any text.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tg {

class Text;
class Transform;

class MaterialIcons {
public:
    // The code point of an icon name, or nullopt when unknown.
    static std::optional<char32_t> Codepoint(std::string_view name);
    // The icon as a UTF-8 string for Text (empty when unknown).
    static std::string Glyph(std::string_view name);
    static std::string Glyph(char32_t codepoint);

    // A square UI object of `size` units showing the icon, centred; null when the name is
    // unknown (logged).
    static Text* Create(std::string name, std::string_view icon, Transform* parent, float size,
                        const Color& color = Color::White());
    // Turns an existing Text into the icon.
    static bool Apply(Text* text, std::string_view icon);
};

}  // namespace tg
