#pragma once
// BackupServerScope: the game's backup and sign-in settings aimed at a test server (its backup
// address and its certificate authority) for as long as the object lives, then back to the
// defaults. Programs that use it link the test server's sources.
#include <cstdlib>
#include <string>

#include "model/BackupSettings.h"
#include "server/TestServer.h"

namespace tg::test {

class BackupServerScope {
public:
    explicit BackupServerScope(const server::test::TestServer& server)
        : BackupServerScope(server.Url("/live"), server.CaFile()) {}
    BackupServerScope(const std::string& liveUrl, const std::string& caFile) {
        setenv("TERRAGLOB_BACKUP_URL", liveUrl.c_str(), 1);
        setenv("TERRAGLOB_BACKUP_CA", caFile.c_str(), 1);
        BackupSettings::Reload();
    }
    ~BackupServerScope() {
        unsetenv("TERRAGLOB_BACKUP_URL");
        unsetenv("TERRAGLOB_BACKUP_CA");
        BackupSettings::Reload();
    }
    BackupServerScope(const BackupServerScope&) = delete;
    BackupServerScope& operator=(const BackupServerScope&) = delete;
};

}  // namespace tg::test
