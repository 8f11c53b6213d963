#pragma once
// Text: a string drawn in a font inside the element's rectangle, with alignment, wrapping,
// line spacing and an optional best fit (the largest size between min and max that fits).
// Font sizes are canvas units; glyphs are rasterised at the screen's pixel size, so text is
// crisp at any window size. Fonts are resource paths ("Fonts/Roboto-Regular_0"); the default
// is the built-in "Arial.ttf", which shows any language.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace tg {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string utf8);
    const std::string& font() const { return _fontPath; }
    void SetFont(std::string resourcePath);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size > 0 ? size : 1; }
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle s) { _fontStyle = s; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    HorizontalWrapMode horizontalOverflow() const { return _horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { _horizontal = m; }
    VerticalWrapMode verticalOverflow() const { return _vertical; }
    void SetVerticalOverflow(VerticalWrapMode m) { _vertical = m; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }

    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool v) { _bestFit = v; }
    int resizeTextMinSize() const { return _minSize; }
    int resizeTextMaxSize() const { return _maxSize; }
    void SetResizeTextSizes(int min, int max);

    // A drop shadow under the glyphs (offset in canvas units); none by default.
    void SetShadow(const Color& color, const Vec2& offset) { _shadow = Shadow{color, offset}; }
    void ClearShadow() { _shadow.reset(); }

    // The layout at the current screen size (pixels), for the current rectangle.
    const TextLayout& Layout();
    // The size the text wants in canvas units: unwrapped width, and height at the current width.
    float preferredWidth();
    float preferredHeight();
    // The font size in canvas units actually used (after best fit).
    int fontSizeUsed();

    void Populate(UiDrawList& list, const UiNode& node) override;

private:
    struct Shadow {
        Color color;
        Vec2 offset;
    };
    // What the cached layout was made from (text and font changes clear it directly).
    struct CacheKey {
        int fontSize = 0, minSize = 0, maxSize = 0, style = 0;
        bool bestFit = false, wrap = true, truncate = true;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1, scale = 0;
        Vec2 box{0, 0};
        bool operator==(const CacheKey&) const = default;
    };
    const TextLayout& LayoutFor(const Vec2& boxUnits);
    TextLayoutSettings Settings(int pixelSize, const Vec2& boxPx) const;
    int StyleBits() const;

    std::string _text;
    std::string _fontPath = "Arial.ttf";
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
    float _lineSpacing = 1;
    bool _bestFit = false;
    int _minSize = 10, _maxSize = 40;
    std::optional<Shadow> _shadow;

    std::shared_ptr<Font> _font;
    std::u32string _codepoints;
    std::optional<CacheKey> _key;
    TextLayout _layout;
};

}  // namespace tg
