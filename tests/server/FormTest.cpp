// The protocol endpoint's form field, read from the query, a urlencoded body or a multipart one.
#include "server/Form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tg::server {
namespace {

constexpr const char* kUrlencoded = "application/x-www-form-urlencoded";
// The boundary is XyZ, so parts in the bodies below start with --XyZ and the last is closed by
// --XyZ--.
constexpr const char* kMultipart = "multipart/form-data; boundary=XyZ";

TEST(Form, FindsTheFieldWhereverTheFormPutsIt) {
    struct Case {
        const char* why;
        std::string query, contentType, body;
        // nullopt means that the field was not found, which differs from a field present with an
        // empty value: both "request=" and a bare "request" give "".
        std::optional<std::string> field;
    };
    // In "a+b%2Bc" the plus must become a space before escapes are decoded; the other way round,
    // the decoded %2B would turn into a space as well. In "%zz%4" neither escape has two
    // hexadecimal digits, so the text stays as it is. A multipart value counts only when its
    // headers end with an empty line and a boundary follows it.
    const Case cases[] = {
        {"urlencoded", "", kUrlencoded, "a=1&request=%7B%22api%22%3A%22test%22%7D",
         R"({"api":"test"})"},
        {"plus is a space", "", kUrlencoded, "request=a+b%2Bc", "a b+c"},
        {"the type's case and parameters", "", "Application/X-WWW-Form-Urlencoded; charset=UTF-8",
         "request=x", "x"},
        {"the query", "request=q", "", "", "q"},
        {"the query before the body", "request=q", kUrlencoded, "request=b", "q"},
        {"an empty value", "", kUrlencoded, "request=", ""},
        {"a bare name", "", kUrlencoded, "request", ""},
        {"a broken escape stays", "", kUrlencoded, "request=%zz%4", "%zz%4"},
        {"a field of another name", "", kUrlencoded, "requests=1&xrequest=2", std::nullopt},
        {"a body of another type", "", "application/json", "request=1", std::nullopt},
        {"multipart", "", kMultipart,
         "--XyZ\r\nContent-Disposition: form-data; name=\"other\"\r\n\r\n1\r\n"
         "--XyZ\r\nContent-Disposition: form-data; name=\"request\"; filename=\"r\"\r\n"
         "Content-Type: text/plain\r\n\r\n{\"api\":\"authorize\"}\r\n--XyZ--\r\n",
         R"({"api":"authorize"})"},
        {"multipart with a quoted boundary", "", "multipart/form-data; boundary=\"XyZ\"",
         "--XyZ\r\nContent-Disposition: form-data; name=request\r\n\r\nv\r\n--XyZ--", "v"},
        {"multipart cut before its end", "", kMultipart,
         "--XyZ\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\nv", std::nullopt},
        {"multipart without a boundary", "", "multipart/form-data",
         "--XyZ\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\nv\r\n--XyZ--",
         std::nullopt},
        {"multipart without headers' end", "", kMultipart,
         "--XyZ\r\nContent-Disposition: form-data; name=\"request\"\r\nv\r\n--XyZ--", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case looks for the same name, so near misses such as "requests" and "xrequest" must
        // not match.
        EXPECT_EQ(Form::Field("request", c.query, c.contentType, c.body), c.field);
    }
}

}  // namespace
}  // namespace tg::server
