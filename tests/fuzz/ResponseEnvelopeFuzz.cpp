// Fuzz target for the protocol answer's parsing: any body is refused or read, never a crash,
// and an accepted one had an integer code and a data member.
#include <string_view>

#include "FuzzCheck.h"
#include "net/ResponseEnvelope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tg::fuzz::Require;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    auto envelope = tg::ResponseEnvelope::Parse(body);
    if (!envelope) return 0;
    auto json = nlohmann::json::parse(body);
    Require(json.is_object() && json.contains("data"), "an accepted body is an envelope");
    Require(json["code"].get<long long>() == envelope->code, "the code is read as sent");
    Require(json["data"] == envelope->data, "the data is read as sent");
    return 0;
}
