#pragma once
// Clipboard: the system clipboard's text where a window exists, and a clipboard of the run's
// own without one (headless runs and tests), so pasting works the same in both.
#include <string>

namespace tg {

class Clipboard {
public:
    // The clipboard's text (UTF-8), empty when it holds none.
    static std::string GetText();
    static void SetText(const std::string& utf8);
    // Forgets the run's own clipboard (tests).
    static void Reset();
};

}  // namespace tg
