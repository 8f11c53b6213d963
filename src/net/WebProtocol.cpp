/*
 * Derives the API name that a request carries from its type name.
 */
#include "net/WebProtocol.h"

#include <algorithm>
#include <cctype>

namespace tg::WebProtocol {

std::string ApiName(const std::string& qualifiedTypeName) {
    std::size_t dot = qualifiedTypeName.find_last_of(".:");
    std::string name =
        dot == std::string::npos ? qualifiedTypeName : qualifiedTypeName.substr(dot + 1);
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "WebProtocol.ToServer.Loginv2" is "loginv2" here and becomes "login"; a v at index 0 stays.
    std::size_t v = name.find_last_of('v');
    if (v != std::string::npos && v > 0) name.resize(v);
    return name;
}

}  // namespace tg::WebProtocol
