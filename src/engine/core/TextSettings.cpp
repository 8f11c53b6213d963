/*
 * Reads text settings from a JSON file or an environment variable straight into strings the caller
 * owns, reporting file problems as a returned message.
 */
#include "engine/core/TextSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tg {

std::optional<std::string> TextSettings::ReadFile(const std::string& path,
                                                  std::span<const Member> members) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return path + " is not a JSON object";
    // Members are filled in order, so after an error those before the bad one keep their new
    // values.
    for (auto [name, into] : members) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        if (!it->is_string()) return path + ": \"" + name + "\" must be a text";
        *into = it->get<std::string>();
    }
    return std::nullopt;
}

void TextSettings::FromEnvironment(const char* variable, std::string& into) {
    if (const char* value = std::getenv(variable); value && *value) into = value;
}

}  // namespace tg
