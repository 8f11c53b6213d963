// The protocol secrets come from the settings file, and the environment wins over it.
#include "server/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "server/TempDir.h"

namespace tg::server {
namespace {

TEST(Settings, ReadsTheFileAndTheEnvironmentOverridesIt) {
    test::TempDir dir;
    std::ofstream(dir.File("settings")) << "# protocol secrets\n\n"
                                           "  aes_key = 7c1d4e05b28f6a93d0e7b5c418f2a6d9 \n"
                                           "aes_iv=b5e2d90c4f1a7e63\n"
                                           "session_key=3f9c2a7be1d04c58a6e2b9f07d13c4e8\n";
    unsetenv("TERRAGLOB_AES_KEY");
    unsetenv("TERRAGLOB_AES_IV");
    ServerConfig fromFile;
    Settings::Apply(dir.File("settings"), fromFile);
    EXPECT_EQ(fromFile.aesKey, "7c1d4e05b28f6a93d0e7b5c418f2a6d9");
    EXPECT_EQ(fromFile.aesIv, "b5e2d90c4f1a7e63");
    EXPECT_EQ(fromFile.sessionKey, "3f9c2a7be1d04c58a6e2b9f07d13c4e8");

    setenv("TERRAGLOB_AES_IV", "0123456789abcdef", 1);
    ServerConfig overridden;
    Settings::Apply(dir.File("settings"), overridden);
    unsetenv("TERRAGLOB_AES_IV");
    EXPECT_EQ(overridden.aesKey, "7c1d4e05b28f6a93d0e7b5c418f2a6d9");
    EXPECT_EQ(overridden.aesIv, "0123456789abcdef");

    ServerConfig none;
    Settings::Apply("", none);
    EXPECT_FALSE(none.aesKey.has_value());
    EXPECT_FALSE(none.aesIv.has_value());
}

}  // namespace
}  // namespace tg::server
