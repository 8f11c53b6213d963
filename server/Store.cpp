/*
 * Picks the store implementation by the prefix of the location and returns it opened, or throws
 * when no prefix fits.
 */
#include "server/Store.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace tg::server {

std::unique_ptr<Store> Store::Open(const std::string& location) {
    const std::string sqlitePrefix = "sqlite:";
    // "sqlite:a.db" opens "a.db"; a bare "sqlite:" has no path and falls through to the error.
    if (location.starts_with(sqlitePrefix) && location.size() > sqlitePrefix.size()) {
        return std::make_unique<SqliteStore>(location.substr(sqlitePrefix.size()));
    }
    if (location.starts_with("postgresql://") || location.starts_with("postgres://")) {
        return std::make_unique<PostgresStore>(location);
    }
    throw StoreError("unknown store \"" + location +
                     "\": give sqlite:PATH or a postgresql:// address");
}

}  // namespace tg::server
