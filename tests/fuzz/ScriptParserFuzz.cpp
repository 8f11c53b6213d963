// Fuzz target for the script parser: no script may crash it; the lines it gives hold words,
// rising line numbers and known commands only, and the numbers it accepts are finite and within
// the bounds asked.
#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "engine/automation/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tg::ScriptParser;
    using tg::fuzz::Require;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto isCommand = [](const std::string& word) { return word == "wait" || word == "pointer"; };
    std::vector<ScriptParser::Line> lines;
    int badLine = 0;
    std::string error;
    const bool ok = ScriptParser::Parse(text, isCommand, lines, badLine, error);
    Require(ok || (badLine > 0 && !error.empty()), "a refused script names its line");
    int previous = 0;
    for (const auto& line : lines) {
        Require(line.number > previous && !line.words.empty(), "lines rise and hold words");
        Require(isCommand(line.words[0]), "only known commands pass");
        previous = line.number;
        for (const std::string& word : line.words) {
            double value = 0;
            if (ScriptParser::ParseBounded(word, -10, 3600, value))
                Require(std::isfinite(value) && value >= -10 && value <= 3600,
                        "accepted numbers are finite and bounded");
            int whole = 0;
            ScriptParser::ParseInt(word, whole);
        }
    }
    return 0;
}
