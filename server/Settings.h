#pragma once
// Settings: the server's secrets (the protocol's cipher, the session key), kept off the command
// line where other users of the machine could read them: a settings file of "name=value" lines,
// then the environment.
#include <string>

#include "server/ServerConfig.h"

namespace tg::server {

class Settings {
public:
    // Reads `file` (none when empty: aes_key, aes_iv, session_key) and then TERRAGLOB_AES_KEY,
    // TERRAGLOB_AES_IV and TERRAGLOB_SESSION_KEY into `config`. Throws std::runtime_error naming
    // the file and line of anything it cannot read.
    static void Apply(const std::string& file, ServerConfig& config);
};

}  // namespace tg::server
