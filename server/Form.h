#pragma once
// Form: the fields of a posted form, as the protocol endpoint reads its "request": from the
// query, an application/x-www-form-urlencoded body or a multipart/form-data body.
#include <optional>
#include <string>
#include <string_view>

namespace tg::server {

class Form {
public:
    // The value of the field `name`: the query first, then the body as its `contentType`
    // says. Nothing when no part holds it; malformed input holds nothing.
    static std::optional<std::string> Field(std::string_view name, std::string_view query,
                                            std::string_view contentType, std::string_view body);

    // `text` with "+" as a space and "%XX" as that byte; a "%" without two hex digits stays.
    static std::string Unescaped(std::string_view text);
};

}  // namespace tg::server
