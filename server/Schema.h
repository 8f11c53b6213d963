#pragma once
// Schema: the store's tables as ordered migrations, one version each, in plain SQL that SQLite
// and PostgreSQL both read. A store keeps the version it reached in "schema_version"; opening
// it applies the ones after that, in order, each in one transaction. Append only: a migration
// once released is never changed, a change is a new one.
#include <iterator>

namespace tg::server {

struct Migration {
    int version;
    const char* sql;
};

inline constexpr Migration kMigrations[] = {
    // The first tables. IF NOT EXISTS, since stores made before versions have them already.
    {1,
     "CREATE TABLE IF NOT EXISTS records (username TEXT PRIMARY KEY, data TEXT NOT NULL);"
     "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL);"
     "CREATE TABLE IF NOT EXISTS transfer_codes (code TEXT PRIMARY KEY,"
     " account TEXT NOT NULL UNIQUE, expires BIGINT NOT NULL);"},
    // Rate limits counted across servers.
    {2,
     "CREATE TABLE IF NOT EXISTS rate_counts (key TEXT PRIMARY KEY,"
     " window_start BIGINT NOT NULL, count INTEGER NOT NULL);"},
};

inline constexpr int kSchemaVersion = kMigrations[std::size(kMigrations) - 1].version;

// The table of the version reached; one row.
inline constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";

}  // namespace tg::server
