#pragma once
// BackupSettings: where the player record is backed up and how the server is checked, read from
// the environment or a settings file - never from the build.
//   TERRAGLOB_BACKUP_URL       the backup endpoint (default a local terraglob-server's "/live")
//   TERRAGLOB_BACKUP_CA        a PEM file of the authority that signed a private server
//   TERRAGLOB_ACCOUNTS_URL     where the desktop sign-in creates and moves accounts (default
//                              the backup endpoint's server)
//   TERRAGLOB_BACKUP_SETTINGS  a JSON file with any of "url", "ca_file", "accounts_url"
// The environment wins over the file. Both addresses must be HTTPS: the record and the account
// id never travel in the clear.
#include <optional>
#include <string>

namespace tg {

struct BackupSettings {
    static inline const std::string kDefaultUrl = "https://127.0.0.1:8443/live";

    std::string url = kDefaultUrl;
    std::string caFile;
    std::string accountsUrl;  // empty: the server of `url`

    // The accounts address in use: the setting, or the backup endpoint without its last
    // path segment ("https://host:port").
    std::string AccountsBase() const;

    // The settings of this run: the file, then the environment, over the defaults. An address
    // that is not HTTPS, or a bad file, is logged and left out.
    static const BackupSettings& Current();
    // Reads them again (tests change the environment).
    static void Reload();
    // Reads a settings file over `settings`; the error text, or none.
    static std::optional<std::string> ReadFile(const std::string& path, BackupSettings& settings);
};

}  // namespace tg
