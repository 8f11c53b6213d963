#pragma once
// UrlOpener: opens an address with the system's URL handler (the browser, a store app). A
// headless run opens nothing; every run remembers the last address asked for, for tests.
#include <string>

namespace tg {

class UrlOpener {
public:
    // False when the system could not open it (logged).
    static bool Open(const std::string& url);
    static const std::string& LastOpened() { return s_last; }
    static void ClearLastOpened() { s_last.clear(); }

private:
    static inline std::string s_last;
};

}  // namespace tg
