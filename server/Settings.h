#pragma once
// Settings: the protocol endpoint's secrets, kept off the command line where other users of
// the machine could read them: a settings file of "name=value" lines, then the environment.
#include <string>

#include "server/ServerConfig.h"

namespace tg::server {

class Settings {
public:
    // Reads `file` (none when empty) and then TERRAGLOB_AES_KEY and TERRAGLOB_AES_IV into
    // `config`. Throws std::runtime_error naming the file and line of anything it cannot read.
    static void Apply(const std::string& file, ServerConfig& config);
};

}  // namespace tg::server
