#pragma once
// TextTable: one language's text table, read from its XML: every element under text/VELD is
// an entry, named by its local name, whose text is all the text inside it with markup removed.
// Needs nothing but the XML reader, so it can be fuzzed alone.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tg {

class TextTable {
public:
    // Parses a table's text into `out`. Each problem is one line in `errors`; false when the
    // text is unusable as a table (not well-formed XML, or no text/VELD). A repeated key keeps
    // its first value and is reported, the table stays usable.
    static bool Parse(std::string_view xml, std::unordered_map<std::string, std::string>& out,
                      std::vector<std::string>& errors);
};

}  // namespace tg
