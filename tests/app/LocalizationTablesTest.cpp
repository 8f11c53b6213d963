// The shipped text tables against the list of keys the code looks up: every table holds every
// key, no table holds a key the game never uses, and each text carries the placeholder marks
// its screen replaces, in every language.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/LocalizationManager.h"
#include "app/TextKeys.h"
#include "app/TextTable.h"
#include "model/Constants.h"
#include "model/GameText.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// The authored tables in the source tree (the build copies them next to the program).
fs::path LanguageFolder() {
    return fs::path(TG_SOURCE_RESOURCE_DIR) / "Language";
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Marks(const std::string& text) {
    std::string marks;
    for (char mark : {'*', '@', '#'})
        if (text.find(mark) != std::string::npos) marks += mark;
    return marks;
}

// The file codes the game ships, as the manager lists them.
std::vector<std::string> ShippedCodes() {
    return LocalizationManager::kShippedCodes;
}

struct LoadedTable {
    std::unordered_map<std::string, std::string> entries;
    std::vector<std::string> errors;
    bool usable = false;
};

LoadedTable Load(const std::string& code) {
    LoadedTable t;
    fs::path file = LanguageFolder() / ("VELD_" + code + ".xml");
    if (!fs::is_regular_file(file)) {
        t.errors.push_back("missing file " + file.string());
        return t;
    }
    t.usable = TextTable::Parse(ReadFile(file), t.entries, t.errors);
    return t;
}

class ShippedTableTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTableTest, HoldsExactlyTheKeysTheGameUses) {
    LoadedTable table = Load(GetParam());
    ASSERT_TRUE(table.usable);
    EXPECT_TRUE(table.errors.empty()) << table.errors.front();

    std::set<std::string> expected;
    for (const TextKeys::Entry& e : TextKeys::All()) {
        expected.insert(e.key);
        EXPECT_TRUE(table.entries.count(e.key)) << "missing key " << e.key;
    }
    for (const auto& [key, value] : table.entries)
        EXPECT_TRUE(expected.count(key)) << "key the game never uses: " << key;
}

TEST_P(ShippedTableTest, TextsCarryTheirPlaceholdersAndNothingStray) {
    LoadedTable table = Load(GetParam());
    ASSERT_TRUE(table.usable);
    for (const TextKeys::Entry& e : TextKeys::All()) {
        auto it = table.entries.find(e.key);
        if (it == table.entries.end()) continue;  // reported by the key test
        const std::string& value = it->second;
        EXPECT_FALSE(value.empty()) << e.key;
        EXPECT_EQ(Marks(value), std::string(e.placeholders)) << e.key << ": " << value;
        // Values are shown as they stand: stray spaces or line breaks from editing would show.
        if (!value.empty()) {
            EXPECT_FALSE(std::isspace(static_cast<unsigned char>(value.front()))) << e.key;
            EXPECT_FALSE(std::isspace(static_cast<unsigned char>(value.back()))) << e.key;
        }
        EXPECT_EQ(value.find('\n'), std::string::npos) << e.key;
    }
}

// A word with its plural ending in brackets, as in "tier(s)": the text should be worded so that
// any count reads right.
bool HasBracketedPlural(const std::string& text) {
    auto letter = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalpha(u) || u >= 0x80;  // a byte of a letter beyond ASCII counts too
    };
    for (std::size_t open = 1; open < text.size(); ++open) {
        if (text[open] != '(' || !letter(text[open - 1])) continue;
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos || close == open + 1 || close > open + 7) continue;
        bool word = true;
        for (std::size_t k = open + 1; k < close; ++k) word = word && letter(text[k]);
        if (word) return true;
    }
    return false;
}

TEST_P(ShippedTableTest, NoTextNeedsABracketedPlural) {
    EXPECT_TRUE(HasBracketedPlural("Only 2 tier(s) short"));  // the check itself sees one
    LoadedTable table = Load(GetParam());
    ASSERT_TRUE(table.usable);
    for (const auto& [key, value] : table.entries)
        EXPECT_FALSE(HasBracketedPlural(value)) << key << ": " << value;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTableTest, ::testing::ValuesIn(ShippedCodes()),
                         [](const auto& info) { return info.param; });

TEST(TextTableSetTest, EveryTableFileIsAShippedLanguage) {
    std::vector<std::string> codes = ShippedCodes();
    std::set<std::string> shipped(codes.begin(), codes.end());
    ASSERT_TRUE(fs::is_directory(LanguageFolder())) << LanguageFolder();
    for (const auto& entry : fs::directory_iterator(LanguageFolder())) {
        std::string name = entry.path().filename().string();
        ASSERT_EQ(name.rfind("VELD_", 0), 0u) << "unexpected file " << name;
        std::string code = entry.path().stem().string().substr(5);
        EXPECT_EQ(entry.path().extension(), ".xml") << name;
        EXPECT_TRUE(shipped.count(code)) << name << " is in no language list";
    }
    EXPECT_TRUE(shipped.count("en"));
}

TEST(TextTableSetTest, SameTextNeverRepeatsAcrossTiersOfACountry) {
    // Two tiers with one name would make the collection viewer and the missions ambiguous.
    for (const std::string& code : ShippedCodes()) {
        LoadedTable table = Load(code);
        for (int country = 0; country < 3; ++country) {
            std::set<std::string> names;
            for (int tier = 1;
                 tier <= TextKeys::kBuildingTierCount[static_cast<std::size_t>(country)]; ++tier) {
                std::string key = GameText::GetBuildingKey(static_cast<Country>(country), tier);
                EXPECT_TRUE(names.insert(table.entries[key]).second)
                    << code << ": " << key << " repeats " << table.entries[key];
            }
        }
    }
}

TEST(TextKeysTest, ListsEachKeyOnceAndEveryKeyTheModelNames) {
    std::set<std::string> keys;
    for (const TextKeys::Entry& e : TextKeys::All()) {
        EXPECT_TRUE(keys.insert(e.key).second) << "listed twice: " << e.key;
        for (char c : e.placeholders) EXPECT_NE(std::string("*@#").find(c), std::string::npos);
    }
    for (const std::string& key : GameText::_difficultyKey) EXPECT_TRUE(keys.count(key)) << key;
    for (int country = 0; country < 3; ++country)
        EXPECT_TRUE(keys.count(TextKeys::CountryKey(country)));
    for (int kind = 0; kind <= 5; ++kind) {
        EXPECT_TRUE(keys.count(TextKeys::MissionTitleKey(kind))) << kind;
        EXPECT_TRUE(keys.count(TextKeys::MissionContentKey(kind))) << kind;
    }
}

TEST(TextKeysTest, BuildingNamesReachEachCountrysHighestLandmark) {
    Constants::InitConstant();
    for (int country = 0; country < 3; ++country) {
        int top = Constants::GetCountryLandmarkTier(static_cast<Country>(country),
                                                    Enums::DifficultyState::Master);
        EXPECT_EQ(TextKeys::kBuildingTierCount[static_cast<std::size_t>(country)], top) << country;
        std::set<std::string> keys;
        for (const TextKeys::Entry& e : TextKeys::All()) keys.insert(e.key);
        EXPECT_TRUE(keys.count(GameText::GetBuildingKey(static_cast<Country>(country), top)));
        EXPECT_FALSE(keys.count(GameText::GetBuildingKey(static_cast<Country>(country), top + 1)));
    }
}

}  // namespace
}  // namespace tg
