/*
 * Builds the backup settings of a run from defaults, an optional file and the environment, and
 * keeps them in one object for the whole process. Current loads them on first use through Reload
 * and afterwards returns the kept object. Reload assembles a local copy, replaces addresses that
 * are not HTTPS, and only then overwrites what is kept.
 */
#include "model/BackupSettings.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/TextSettings.h"

namespace tg {

namespace {

BackupSettings& Stored() {
    static BackupSettings settings;
    return settings;
}

bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

bool IsHttps(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

// An address that is not HTTPS is refused and the default stays.
void KeepHttpsOnly(std::string& url, const std::string& fallback, const char* what) {
    // An empty address passes: in accountsUrl it tells AccountsBase to use the backup server.
    if (url.empty() || IsHttps(url)) return;
    Debug::LogError(std::string("backup settings: the ") + what +
                    " must be an https:// address; the default is used");
    url = fallback;
}

}  // namespace

std::string BackupSettings::AccountsBase() const {
    if (!accountsUrl.empty()) return accountsUrl;
    const std::size_t hostStart = url.find("://");
    const std::size_t pathStart =
        hostStart == std::string::npos ? std::string::npos : url.find('/', hostStart + 3);
    return pathStart == std::string::npos ? url : url.substr(0, pathStart);
}

std::optional<std::string> BackupSettings::ReadFile(const std::string& path,
                                                    BackupSettings& settings) {
    const TextSettings::Member members[] = {{"url", &settings.url},
                                            {"ca_file", &settings.caFile},
                                            {"accounts_url", &settings.accountsUrl}};
    return TextSettings::ReadFile(path, members);
}

void BackupSettings::Reload() {
    BackupSettings settings;
    if (const char* file = std::getenv("TERRAGLOB_BACKUP_SETTINGS"); file && *file) {
        // Reading into a copy means that a file that fails leaves the defaults untouched.
        BackupSettings fromFile = settings;
        if (auto error = ReadFile(file, fromFile)) {
            Debug::LogError("backup settings: " + *error);
        } else {
            settings = fromFile;
        }
    }
    TextSettings::FromEnvironment("TERRAGLOB_BACKUP_URL", settings.url);
    TextSettings::FromEnvironment("TERRAGLOB_BACKUP_CA", settings.caFile);
    TextSettings::FromEnvironment("TERRAGLOB_ACCOUNTS_URL", settings.accountsUrl);
    // The check runs after both sources are merged, so it covers an address from either.
    KeepHttpsOnly(settings.url, kDefaultUrl, "backup address");
    KeepHttpsOnly(settings.accountsUrl, "", "accounts address");
    Stored() = settings;
    Loaded() = true;
}

const BackupSettings& BackupSettings::Current() {
    if (!Loaded()) Reload();
    return Stored();
}

}  // namespace tg
