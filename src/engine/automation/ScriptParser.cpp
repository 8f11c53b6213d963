/*
 * Cuts script text into numbered lines of words and converts words to numbers. Parse runs Tokenize
 * on each line, skips those without words and stops at the first bad one; lines accepted before it
 * stay in `lines`.
 */
#include "engine/automation/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace tg {

bool ScriptParser::Tokenize(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            // Opening a quote already counts as a word, so "" yields an empty one. Quotes may also
            // sit inside a word: a"b c"d is the single word ab cd.
            quoted = inWord = true;
        } else if (c == '#') {
            // Outside quotes this ends the line even within a word: 2#x leaves 2.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // The carriage return counts as a space, so files with Windows line ends read the
            // same.
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return false;
    if (inWord) words.push_back(word);
    return true;
}

bool ScriptParser::Parse(const std::string& text,
                         const std::function<bool(const std::string&)>& isCommand,
                         std::vector<Line>& lines, int& badLine, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::vector<std::string> words;
        if (!Tokenize(raw, words)) {
            badLine = number;
            error = "unclosed quote";
            return false;
        }
        if (words.empty()) continue;
        if (!isCommand(words[0])) {
            badLine = number;
            error = "unknown command '" + words[0] + "'";
            return false;
        }
        lines.push_back({number, std::move(words)});
    }
    return true;
}

// The number must use up the whole word; 12x, an empty word and a value too large for int all
// fail.
bool ScriptParser::ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

bool ScriptParser::ParseDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

bool ScriptParser::ParseBounded(const std::string& s, double low, double high, double& out) {
    return ParseDouble(s, out) && std::isfinite(out) && out >= low && out <= high;
}

}  // namespace tg
