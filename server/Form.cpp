#include "server/Form.h"

#include <cctype>

namespace tg::server {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The field `name` of "a=1&b=2".
std::optional<std::string> EncodedField(std::string_view name, std::string_view pairs) {
    while (!pairs.empty()) {
        auto end = pairs.find('&');
        std::string_view pair = pairs.substr(0, end);
        pairs = end == std::string_view::npos ? std::string_view() : pairs.substr(end + 1);
        auto equals = pair.find('=');
        if (Form::Unescaped(pair.substr(0, equals)) != name) continue;
        return equals == std::string_view::npos ? std::string()
                                                : Form::Unescaped(pair.substr(equals + 1));
    }
    return std::nullopt;
}

// The parameter `name` of a header value such as `form-data; name="request"`.
std::optional<std::string_view> Parameter(std::string_view value, std::string_view name) {
    while (!value.empty()) {
        auto end = value.find(';');
        std::string_view part = Trimmed(value.substr(0, end));
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
        auto equals = part.find('=');
        if (equals == std::string_view::npos || !SameWord(Trimmed(part.substr(0, equals)), name)) {
            continue;
        }
        std::string_view text = Trimmed(part.substr(equals + 1));
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            text = text.substr(1, text.size() - 2);
        }
        return text;
    }
    return std::nullopt;
}

// The part named `name` of a multipart body split by `boundary`.
std::optional<std::string> MultipartField(std::string_view name, std::string_view boundary,
                                          std::string_view body) {
    if (boundary.empty()) return std::nullopt;
    const std::string delimiter = "--" + std::string(boundary);
    auto start = body.find(delimiter);
    while (start != std::string_view::npos) {
        start += delimiter.size();
        if (body.substr(start, 2) == "--") return std::nullopt;  // the closing delimiter
        if (body.substr(start, 2) != "\r\n") return std::nullopt;
        start += 2;
        auto headersEnd = body.find("\r\n\r\n", start);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        std::string_view headers = body.substr(start, headersEnd - start);
        auto contentStart = headersEnd + 4;
        auto next = body.find("\r\n" + delimiter, contentStart);
        if (next == std::string_view::npos) return std::nullopt;
        bool named = false;
        while (!headers.empty()) {
            auto end = headers.find("\r\n");
            std::string_view line = headers.substr(0, end);
            headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
            auto colon = line.find(':');
            if (colon == std::string_view::npos ||
                !SameWord(Trimmed(line.substr(0, colon)), "Content-Disposition")) {
                continue;
            }
            named = Parameter(line.substr(colon + 1), "name") == name;
        }
        if (named) return std::string(body.substr(contentStart, next - contentStart));
        start = next + 2;
    }
    return std::nullopt;
}

}  // namespace

std::string Form::Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::string> Form::Field(std::string_view name, std::string_view query,
                                       std::string_view contentType, std::string_view body) {
    if (auto value = EncodedField(name, query)) return value;
    std::string_view type = Trimmed(contentType.substr(0, contentType.find(';')));
    if (SameWord(type, "application/x-www-form-urlencoded")) return EncodedField(name, body);
    if (SameWord(type, "multipart/form-data")) {
        auto boundary =
            Parameter(contentType.substr(std::min(contentType.size(), contentType.find(';') + 1)),
                      "boundary");
        if (boundary) return MultipartField(name, *boundary, body);
    }
    return std::nullopt;
}

}  // namespace tg::server
