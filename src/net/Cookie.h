#pragma once
// Cookie: the headers sent with every protocol request - at most the auth cookie, under
// "Cookie". Kept for the run only.
#include <map>
#include <string>

namespace tg {

class Cookie {
public:
    // The one store, made on first use.
    static Cookie& GetSharedInstance();

    // Stores `cookie` as the "Cookie" header.
    void SetCookie(const std::string& cookie) { _cookie[_cookieKey] = cookie; }
    // Whether the "Cookie" header is stored.
    bool IsSetCookie() const { return _cookie.contains(_cookieKey); }
    void ClearCookie() { _cookie.clear(); }
    // The headers every request carries.
    const std::map<std::string, std::string>& GetCookie() const { return _cookie; }

private:
    static constexpr const char* _cookieKey = "Cookie";
    std::map<std::string, std::string> _cookie;
};

}  // namespace tg
