#pragma once
// UrlOpener: opens an address with the system's URL handler (the browser, a mail program). A
// headless run opens nothing; every run remembers the last address asked for, for tests. When
// no program opens it, a toast tells the player so, with the address.
#include <string>

namespace tg {

class UrlOpener {
public:
    // The toast's text key ("*": the address).
    static constexpr const char* kNotOpenedToast = "Url_NotOpened";

    // False when the system could not open it (logged).
    static bool Open(const std::string& url);
    static const std::string& LastOpened() { return s_last; }
    static void ClearLastOpened() { s_last.clear(); }

private:
    static inline std::string s_last;
};

}  // namespace tg
