#pragma once
// ScriptParser: a script's text as lines of words ('#' starts a comment, double quotes group
// words), and the numbers its commands take. Needs nothing of the engine, so it can be fuzzed
// alone.
#include <functional>
#include <string>
#include <vector>

namespace tg {

class ScriptParser {
public:
    // One line that holds a command: its number in the file (from 1) and its words.
    struct Line {
        int number;
        std::vector<std::string> words;
    };

    // Splits a line into words; double quotes group words. False on an open quote.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words);
    // Every line of `text` that holds words. On an open quote or a first word `isCommand`
    // refuses: false, with the line's number and the problem in `badLine` and `error`.
    static bool Parse(const std::string& text,
                      const std::function<bool(const std::string&)>& isCommand,
                      std::vector<Line>& lines, int& badLine, std::string& error);

    // A whole word as a decimal int.
    static bool ParseInt(const std::string& s, int& out);
    // A whole word as a number, finite and within [low, high]: infinities and NaN would hang or
    // poison a run.
    static bool ParseBounded(const std::string& s, double low, double high, double& out);
    // A whole word as any number (NaN and infinities included).
    static bool ParseDouble(const std::string& s, double& out);
};

}  // namespace tg
