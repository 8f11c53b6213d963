/*
 * Checks what the engine reports about the machine: an id derived from the machine id without
 * showing it, a few descriptive strings, and the language taken from the user's locale. The
 * overrides for machine id and language are static state, so the base fixture clears both after
 * each test. A second fixture also saves and clears the locale variables, so the tester's own
 * settings cannot decide a result. Locale parsing is tested first by a table of plain strings and
 * then through the environment that feeds it.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace tg {
namespace {

// A SHA-256 digest has 32 bytes and so 64 hex digits. An upper-case digit fails too, since the id
// is compared as text.
bool IsLowerHex64(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class DeviceInfoTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Passing nullopt removes the override, and the next call goes back to the machine's own
        // value.
        DeviceInfo::OverrideMachineId(std::nullopt);
        DeviceInfo::OverrideSystemLanguage(std::nullopt);
    }
};

TEST_F(DeviceInfoTest, UniqueIdIsStableHexAndHidesTheMachineId) {
    std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex64(id)) << id;
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);

    std::ifstream machineIdFile("/etc/machine-id");
    std::string machineId;
    // An absent or empty file leaves nothing to look for. The check for empty text is needed
    // because find("") returns 0, which would look as if the id contained the machine id.
    if (machineIdFile && std::getline(machineIdFile, machineId) && !machineId.empty()) {
        EXPECT_EQ(id.find(machineId), std::string::npos);
    }
}

TEST_F(DeviceInfoTest, UniqueIdFollowsTheMachineId) {
    const std::string raw = "0123456789abcdef0123456789abcdef";
    DeviceInfo::OverrideMachineId(raw);
    std::string first = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex64(first));
    EXPECT_EQ(first.find(raw), std::string::npos);
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), first);

    // A different machine id must lead to a different device id, otherwise two machines would
    // share one.
    DeviceInfo::OverrideMachineId("fedcba9876543210fedcba9876543210");
    EXPECT_NE(DeviceInfo::deviceUniqueIdentifier(), first);

    // With the override gone the machine's real id counts again, so the result must differ from
    // the one made from the invented id.
    DeviceInfo::OverrideMachineId(std::nullopt);
    EXPECT_NE(DeviceInfo::deviceUniqueIdentifier(), first);
}

// Ids already handed out must survive releases: salt and order are fixed.
TEST_F(DeviceInfoTest, UniqueIdIsSaltedSha256) {
    DeviceInfo::OverrideMachineId("abc");
    // The expected digest is written out instead of computed here, so a change in how the id is
    // built cannot move both sides at once.
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(),
              "bba99d79a240bb8c9e550e09066e79484eafc96ffbf825529b2ff7a866052f0d");
}

TEST_F(DeviceInfoTest, DescribesTheMachine) {
    // Searching backwards from position 0 can match only at position 0, which makes this a test
    // for the prefix.
    EXPECT_EQ(DeviceInfo::operatingSystem().rfind("Linux ", 0), 0u)
        << DeviceInfo::operatingSystem();
    // These texts differ from machine to machine, so the test can only ask that there is one.
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    EXPECT_FALSE(DeviceInfo::deviceName().empty());
}

TEST(DeviceInfoLanguage, LanguageFromLocale) {
    using L = SystemLanguage;
    // The table fixes the parsing rules. Case is ignored, '-' and '_' both end the language code,
    // and an encoding or '@' part has no effect, so "EN_gb" is English and "de_DE@euro" is German.
    // For Chinese a script beats a region: "zh-Hant-CN" is Traditional although "zh_CN" is
    // Simplified, and a bare "zh" is Simplified. "english" must stay Unknown, so matching the
    // first two letters is not enough.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"ko", L::Korean},
        {"ko_KR.UTF-8", L::Korean},
        {"en-US", L::English},
        {"EN_gb", L::English},
        {"de_DE@euro", L::German},
        {"pt_BR", L::Portuguese},
        {"ja_JP.eucJP", L::Japanese},
        {"zh", L::ChineseSimplified},
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh-Hant", L::ChineseTraditional},
        {"zh_TW", L::ChineseTraditional},
        {"zh_HK.UTF-8", L::ChineseTraditional},
        {"zh_MO", L::ChineseTraditional},
        {"zh-Hant-CN", L::ChineseTraditional},
        {"nb_NO", L::Norwegian},
        {"nn", L::Norwegian},
        {"no", L::Norwegian},
        {"sr_RS@latin", L::SerboCroatian},
        {"hr_HR", L::SerboCroatian},
        {"bs", L::SerboCroatian},
        {"af", L::Afrikaans},
        {"ar", L::Arabic},
        {"eu", L::Basque},
        {"be", L::Belarusian},
        {"bg", L::Bulgarian},
        {"ca", L::Catalan},
        {"cs", L::Czech},
        {"da", L::Danish},
        {"nl", L::Dutch},
        {"et", L::Estonian},
        {"fo", L::Faroese},
        {"fi", L::Finnish},
        {"fr", L::French},
        {"el", L::Greek},
        {"he", L::Hebrew},
        {"hu", L::Hungarian},
        {"is", L::Icelandic},
        {"id", L::Indonesian},
        {"it", L::Italian},
        {"lv", L::Latvian},
        {"lt", L::Lithuanian},
        {"pl", L::Polish},
        {"ro", L::Romanian},
        {"ru", L::Russian},
        {"sk", L::Slovak},
        {"sl", L::Slovenian},
        {"es", L::Spanish},
        {"sv", L::Swedish},
        {"th", L::Thai},
        {"tr", L::Turkish},
        {"uk", L::Ukrainian},
        {"vi", L::Vietnamese},
        {"C", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"POSIX", L::Unknown},
        {"", L::Unknown},
        {"xx_YY", L::Unknown},
        {"english", L::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(DeviceInfo::LanguageFromLocale(locale), expected)
            << "locale: \"" << locale << "\"";
}

// Sets locale variables for one test and puts the old values back.
class DeviceInfoEnvironment : public DeviceInfoTest {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            // The value is copied before the variable is removed. A variable that was not set gets
            // no entry, and TearDown takes a missing entry to mean that it should be unset again.
            if (const char* value = std::getenv(name)) saved_[name] = value;
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            auto found = saved_.find(name);
            if (found == saved_.end())
                unsetenv(name);
            else
                setenv(name, found->second.c_str(), 1);
        }
        // The base class still has to clear the overrides, which this override of TearDown would
        // otherwise skip.
        DeviceInfoTest::TearDown();
    }
    // Both SetUp and the loop over the cases clear exactly these names. A locale variable left off
    // the list would keep the tester's value.
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

TEST_F(DeviceInfoEnvironment, SystemLanguageReadsTheUsersLocale) {
    struct Case {
        std::map<std::string, std::string> environment;
        SystemLanguage expected;
    };
    // In the third case LANGUAGE is a list separated by colons whose first entry wins: "fr:en"
    // gives French even though LANG is "C".
    const std::vector<Case> cases = {
        {{{"LANG", "ko_KR.UTF-8"}}, SystemLanguage::Korean},
        {{{"LANG", "zh_TW.UTF-8"}}, SystemLanguage::ChineseTraditional},
        {{{"LANG", "C"}, {"LANGUAGE", "fr:en"}}, SystemLanguage::French},
        {{{"LC_ALL", "C"}, {"LANG", "C"}}, SystemLanguage::Unknown},
        {{}, SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        // Each case starts with no locale variables. Otherwise the LANGUAGE of the French case
        // would still be set in the next one, which expects Unknown.
        for (const char* name : kVariables) unsetenv(name);
        std::string described;
        for (const auto& [name, value] : c.environment) {
            setenv(name.c_str(), value.c_str(), 1);
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(DeviceInfo::systemLanguage(), c.expected) << described;
    }
}

TEST_F(DeviceInfoEnvironment, OverrideWinsOverTheLocale) {
    // The locale and the override name different languages, so the result shows which of the two
    // was used.
    setenv("LANG", "ko_KR.UTF-8", 1);
    DeviceInfo::OverrideSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(DeviceInfo::systemLanguage(), SystemLanguage::Japanese);
    DeviceInfo::OverrideSystemLanguage(std::nullopt);
    EXPECT_EQ(DeviceInfo::systemLanguage(), SystemLanguage::Korean);
}

}  // namespace
}  // namespace tg
