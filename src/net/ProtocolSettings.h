#pragma once
// ProtocolSettings: where the protocol client talks to and its cipher's key, read from the
// environment or a settings file - never from the build.
//   TERRAGLOB_PROTOCOL_URL   the protocol endpoint (default a local terraglob-server)
//   TERRAGLOB_PROBE_URL      the address the connectivity check fetches (default its /health)
//   TERRAGLOB_PROTOCOL_KEY   the AES key, 32 characters; TERRAGLOB_PROTOCOL_IV the IV, 16
//   TERRAGLOB_PROTOCOL_SETTINGS  a JSON file with any of "url", "probe_url", "key", "iv"
// The environment wins over the file. Encryption is on when both key and IV are set.
#include <optional>
#include <string>

namespace tg {

struct ProtocolSettings {
    std::string endpoint = "https://127.0.0.1:8443/app.php";
    std::string probeUrl = "https://127.0.0.1:8443/health";
    std::string key;
    std::string iv;

    bool encrypt() const { return !key.empty() && !iv.empty(); }

    // The settings of this run: the file, then the environment, over the defaults. A bad
    // file or a key of the wrong length is logged and left out.
    static const ProtocolSettings& Current();
    // Reads them again (tests change the environment).
    static void Reload();
    // Reads a settings file over `settings`; the error text, or none.
    static std::optional<std::string> ReadFile(const std::string& path, ProtocolSettings& settings);
};

}  // namespace tg
