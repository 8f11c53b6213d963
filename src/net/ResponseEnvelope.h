#pragma once
// ResponseEnvelope: the protocol answer {"code": integer, "data": ...} read from its text.
// Engine-free, so the parsing can be fuzzed on its own.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tg {

struct ResponseEnvelope {
    int code = 0;
    nlohmann::json data;

    // The envelope in `body`; none unless it is a JSON object with an integer "code" and a
    // "data" member.
    static std::optional<ResponseEnvelope> Parse(std::string_view body);
};

}  // namespace tg
