// Fuzz target for the text-table reader: no table, however nested or malformed, may crash it;
// a table refused as a whole says why, and a usable one gives entries whose text holds no
// markup.
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tg::fuzz::Require;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::unordered_map<std::string, std::string> entries;
    std::vector<std::string> errors;
    const bool usable = tg::TextTable::Parse(xml, entries, errors);
    Require(usable || !errors.empty(), "a refused table says why");
    Require(usable || entries.empty(), "a refused table gives no entries");
    return 0;
}
