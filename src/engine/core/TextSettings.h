#pragma once
// TextSettings: settings given as text, from a JSON object file and from the environment. Each
// setting names where its value goes; the caller checks the values it read.
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace tg {

class TextSettings {
public:
    // A member's name in the file and the string it fills.
    using Member = std::pair<const char*, std::string*>;

    // Fills the members the file holds (others stay as they are); the reason when the file cannot
    // be read, is not a JSON object, or holds a member that is not a text.
    static std::optional<std::string> ReadFile(const std::string& path,
                                               std::span<const Member> members);
    // Replaces `into` with the variable's value when it is set and not empty.
    static void FromEnvironment(const char* variable, std::string& into);
};

}  // namespace tg
