/*
 * Fills three optional fields of a ServerConfig, first from the settings file and then from the
 * environment, so a variable that is set replaces the file's value. Nothing is undone on a throw:
 * settings read before a bad line are already in the config.
 */
#include "server/Settings.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tg::server {

namespace {

// Taking "\r" off as well lets a file with CRLF line ends read the same as one with LF.
std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

void Settings::Apply(const std::string& file, ServerConfig& config) {
    if (!file.empty()) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read the settings file " + file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Blank and comment lines count too, so the number matches what an editor shows.
            ++number;
            line = Trimmed(line);
            if (line.empty() || line.front() == '#') continue;
            // The first "=" splits the line, so a value may hold more: "aes_key=a=b" gives "a=b".
            auto equals = line.find('=');
            std::string where = file + ":" + std::to_string(number);
            if (equals == std::string::npos) {
                throw std::runtime_error(where + ": expected name=value");
            }
            std::string name = Trimmed(line.substr(0, equals));
            std::string value = Trimmed(line.substr(equals + 1));
            if (name == "aes_key") {
                config.aesKey = value;
            } else if (name == "aes_iv") {
                config.aesIv = value;
            } else if (name == "session_key") {
                config.sessionKey = value;
            } else {
                throw std::runtime_error(where + ": unknown setting \"" + name + "\"");
            }
        }
    }
    if (const char* key = std::getenv("TERRAGLOB_AES_KEY")) config.aesKey = key;
    if (const char* iv = std::getenv("TERRAGLOB_AES_IV")) config.aesIv = iv;
    if (const char* key = std::getenv("TERRAGLOB_SESSION_KEY")) config.sessionKey = key;
}

}  // namespace tg::server
