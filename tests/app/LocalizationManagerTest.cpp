// LocalizationManager: the language at start, the English fallback, the font table, lookups by
// the shared key conventions, labels, and what a broken text table does to the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/LocalizationManager.h"
#include "app/TextKeys.h"
#include "app/TextTable.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

namespace fs = std::filesystem;
using L = SystemLanguage;

// The folder is fixed at build time by a macro, so the tests read the shipped tables from whatever
// directory they are started in.
fs::path SourceResources() {
    return fs::path(TG_SOURCE_RESOURCE_DIR);
}

// True when the log holds exactly this line.
bool LoggedLine(const std::string& line) {
    // Whole lines are compared because the codes looked for are as short as "ko" and "en", which a
    // search for a fragment could find inside unrelated messages.
    for (const std::string& l : Debug::RecentLines())
        if (l == line) return true;
    return false;
}

// Runs the manager against the shipped resources by default. A test that needs its own tables
// calls UseTables before loading a language, which swaps the resource roots. The roots found at
// the start are put back afterwards, because they are shared by the whole program.
class LocalizationTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _savedRoots = Resources::Roots();
        Resources::SetRoots({SourceResources()});
    }
    void TearDown() override {
        DeviceInfo::OverrideSystemLanguage(std::nullopt);
        Resources::SetRoots(_savedRoots);
        EngineFixture::TearDown();
    }
    // The manager as the first scene places it.
    LocalizationManager* CreateManager() {
        return GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    // Serves text tables from a fresh folder instead of the shipped ones.
    void UseTables(const std::vector<std::pair<std::string, std::optional<std::string>>>& tables) {
        fs::path root = TempDir() / "resources";
        fs::create_directories(root / "Language");
        // An entry without a value writes no file, which is how a missing table is made. An empty
        // string still creates a file, with nothing in it. The temporary stream closes at the end
        // of the statement, so the text is on disk before the new root is set.
        for (const auto& [code, xml] : tables)
            if (xml) std::ofstream(root / "Language" / ("VELD_" + code + ".xml")) << *xml;
        Resources::SetRoots({root});
    }
    // Wraps the entries in the text and VELD elements that the parser looks for. Tests of a wrong
    // outer shape write their XML by hand instead.
    static std::string Table(const std::string& entries) {
        return "<?xml version=\"1.0\"?><text><VELD>" + entries + "</VELD></text>";
    }

private:
    std::vector<fs::path> _savedRoots;
};

TEST_F(LocalizationTest, FirstStartOnAKoreanDeviceStoresKoreanWithItsFontsAndTable) {
    DeviceInfo::OverrideSystemLanguage(L::Korean);
    LocalizationManager* loc = CreateManager();
    // Creating the manager does not pick a language when none is stored. That happens in
    // LoadStartLanguage.
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::Unknown);
    loc->LoadStartLanguage();

    // The prefs hold the raw number of the enum value, here 23 for Korean, and not a position in
    // the language list.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 23);
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::Korean);
    EXPECT_EQ(loc->GetCurrentFont(), "Fonts/NanumSquareL");
    EXPECT_EQ(loc->GetRegularFont(), "Fonts/NanumSquareR");
    EXPECT_EQ(loc->GetLocalizedString("Button_Yes"), "예");
    // The shipped Korean table must have as many entries as there are known keys, so a key added
    // to the code but not to the table fails here.
    EXPECT_EQ(loc->GetLocalizedTextCount(), static_cast<int>(TextKeys::All().size()));
    EXPECT_TRUE(LoggedLine("ko"));  // the file code it loads
}

TEST_F(LocalizationTest, FirstStartOnAnUnsupportedLanguageReadsEnglishButKeepsTheDeviceNumber) {
    DeviceInfo::OverrideSystemLanguage(L::Swedish);
    LocalizationManager* loc = CreateManager();
    loc->LoadStartLanguage();

    // The number kept is that of Swedish, 35, although the texts are English. Text falls back when
    // it is read, and the stored choice is not rewritten.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 35);
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::Swedish);
    EXPECT_EQ(loc->GetLocalizedString("Button_Yes"), "Yes");
    // The language list marks English, and Swedish keeps the fonts of its own row.
    EXPECT_EQ(loc->LanguageToLocalIndex(loc->GetCurrentSystemLanguage()),
              loc->LanguageToLocalIndex(L::English));
    EXPECT_EQ(loc->GetCurrentFont(), "Arial.ttf");
    EXPECT_EQ(loc->GetRegularFont(), "Arial.ttf");
    EXPECT_TRUE(LoggedLine("en"));
}

TEST_F(LocalizationTest, TheStoredChoiceWinsOverTheDeviceLanguageLaterOn) {
    PlayerPrefs::SetInt("LocalizationIndex", 14);
    DeviceInfo::OverrideSystemLanguage(L::Korean);
    LocalizationManager* loc = CreateManager();
    // The stored 14 is already read when the manager is created, before LoadStartLanguage, unlike
    // the first start, where the language is Unknown at this point.
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::French);
    loc->LoadStartLanguage();
    EXPECT_EQ(loc->GetLocalizedString("Button_Yes"), "Oui");
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 14);

    // A stored -1 means nothing chosen yet: the device decides.
    Destroy(loc->gameObject());
    // The frame lets the destroyed manager go before the next one is made. A second manager beside
    // a living one removes itself, so without the wait the new one might not last.
    Frames(1);
    PlayerPrefs::SetInt("LocalizationIndex", -1);
    loc = CreateManager();
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::Unknown);
    loc->LoadStartLanguage();
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::Korean);

    // A stored number that is no language is reported and treated as no choice.
    Destroy(loc->gameObject());
    Frames(1);
    PlayerPrefs::SetInt("LocalizationIndex", 4242);
    loc = CreateManager();
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::Unknown);
    EXPECT_TRUE(Debug::RecentContains("LocalizationIndex holds 4242"));
    loc->LoadStartLanguage();
    // The number that fits no language has been replaced in the prefs by the device's choice, so
    // the next start finds a valid one.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 23);
}

TEST_F(LocalizationTest, LanguageListPositionsFallBackToEnglishWhereverItStands) {
    LocalizationManager* loc = CreateManager();
    // English is put last on purpose. A fallback that took the first entry, or any fixed position,
    // would return Korean for German here instead of index 2.
    loc->_language = {L::Korean, L::Thai, L::English};
    loc->_localCode = {"ko", "th", "en"};
    struct Case {
        L language;
        int index;
        const char* code;
    };
    for (const Case& c : {Case{L::Korean, 0, "ko"}, Case{L::Thai, 1, "th"},
                          Case{L::English, 2, "en"}, Case{L::German, 2, "en"},
                          Case{L::Unknown, 2, "en"}, Case{L::ChineseTraditional, 2, "en"}}) {
        EXPECT_EQ(loc->LanguageToLocalIndex(c.language), c.index) << static_cast<int>(c.language);
        EXPECT_EQ(loc->LanguageToLocalCode(c.language), c.code) << static_cast<int>(c.language);
    }
    EXPECT_EQ(loc->IndexToSystemLanguage(1), L::Thai);
    // A position outside the list is logged and reads as English rather than crashing.
    EXPECT_EQ(loc->IndexToSystemLanguage(3), L::English);
    EXPECT_TRUE(Debug::RecentContains("No language at list entry 3"));
}

TEST_F(LocalizationTest, FontTableByRawLanguageNumber) {
    const LocalizationManager::FontPaths roboto{"Fonts/Roboto-Thin_0", "Fonts/Roboto-Regular_0"};
    const LocalizationManager::FontPaths nanum{"Fonts/NanumSquareL", "Fonts/NanumSquareR"};
    const LocalizationManager::FontPaths thai{"Fonts/NotoSansThai-Regular",
                                              "Fonts/NotoSansThai-Bold"};
    const LocalizationManager::FontPaths builtin{"Arial.ttf", "Arial.ttf"};
    // The part after the # tells the Japanese and Chinese paths apart, though the name before it
    // is the same. The face test below expects different letterforms for one and the same
    // ideograph.
    const LocalizationManager::FontPaths japanese{"Arial.ttf#ja", "Arial.ttf#ja"};
    const LocalizationManager::FontPaths chinese{"Arial.ttf#zh-Hans", "Arial.ttf#zh-Hans"};
    const std::vector<std::pair<int, LocalizationManager::FontPaths>> cases = {
        {10, roboto},  {14, roboto}, {15, roboto},  {28, roboto},  {30, roboto},  {34, roboto},
        {37, roboto},  {23, nanum},  {36, thai},    {29, builtin}, {35, builtin}, {22, japanese},
        {40, chinese}, {6, chinese}, {41, builtin}, {42, builtin}};
    LocalizationManager* loc = CreateManager();
    // Each number is checked twice: through the static lookup, and through the paths the manager
    // holds after LoadLocalFont. A fault in storing them, such as light and regular swapped, would
    // show only in the second check.
    for (const auto& [number, paths] : cases) {
        EXPECT_EQ(LocalizationManager::LocalFontPaths(static_cast<L>(number)), paths) << number;
        loc->LoadLocalFont(static_cast<L>(number));
        EXPECT_EQ(loc->GetCurrentFont(), paths.light) << number;
        EXPECT_EQ(loc->GetRegularFont(), paths.regular) << number;
    }
}

// The family and style of the face that draws `c` in the font of `path`, as "Family/Style".
std::string DrawingFace(std::string_view path, char32_t c) {
    // Asks the font which of its faces covers the character and then opens that face at the same
    // size of 24, so a character drawn by a fallback face reports the fallback's name. The two
    // names may be null, and a string built from a null pointer is undefined behaviour, hence the
    // question marks.
    auto font = FontLibrary::Get(path);
    FontFace* face = font->Face(font->FaceFor(c, 24), 24);
    if (!face) return "none";
    const char* family = face->familyName();
    const char* style = face->styleName();
    return std::string(family ? family : "?") + "/" + (style ? style : "?");
}

TEST_F(LocalizationTest, EachShippedLanguageDrawsItsLettersAndDigitsWithItsOwnFaces) {
    struct Case {
        L language;
        char32_t letter;
        const char* lightLetter;
        const char* regularLetter;
        const char* lightDigit;  // the digit 7 and "!", in the weight of the letters
        const char* regularDigit;
    };
    // Letters and digits are listed apart because they can come from different families. In the
    // Japanese, Chinese and Thai rows the letter comes from a Noto face while 7 and ! come from
    // Roboto. The Thai regular font is a bold one, so its digits are expected in Roboto Bold to
    // match.
    const Case cases[] = {
        {L::English, U'A', "Roboto/Thin", "Roboto/Regular", "Roboto/Thin", "Roboto/Regular"},
        {L::French, U'\u00e9', "Roboto/Thin", "Roboto/Regular", "Roboto/Thin", "Roboto/Regular"},
        {L::German, U'\u00df', "Roboto/Thin", "Roboto/Regular", "Roboto/Thin", "Roboto/Regular"},
        {L::Spanish, U'\u00f1', "Roboto/Thin", "Roboto/Regular", "Roboto/Thin", "Roboto/Regular"},
        {L::Korean, U'\ud55c', "NanumSquare/Light", "NanumSquare/Regular", "NanumSquare/Light",
         "NanumSquare/Regular"},
        // An ideograph shared between the languages, in the letterforms of each.
        {L::Japanese, U'\u76f4', "Noto Sans CJK JP/Regular", "Noto Sans CJK JP/Regular",
         "Roboto/Regular", "Roboto/Regular"},
        {L::ChineseSimplified, U'\u76f4', "Noto Sans CJK SC/Regular", "Noto Sans CJK SC/Regular",
         "Roboto/Regular", "Roboto/Regular"},
        {L::Thai, U'\u0e01', "Noto Sans Thai/Regular", "Noto Sans Thai/Bold", "Roboto/Regular",
         "Roboto/Bold"},
    };
    for (const Case& c : cases) {
        const LocalizationManager::FontPaths paths =
            LocalizationManager::LocalFontPaths(c.language);
        const int n = static_cast<int>(c.language);
        EXPECT_EQ(DrawingFace(paths.light, c.letter), c.lightLetter) << n;
        EXPECT_EQ(DrawingFace(paths.regular, c.letter), c.regularLetter) << n;
        for (char32_t mark : {U'7', U'!'}) {
            EXPECT_EQ(DrawingFace(paths.light, mark), c.lightDigit) << n;
            EXPECT_EQ(DrawingFace(paths.regular, mark), c.regularDigit) << n;
        }
    }
}

TEST_F(LocalizationTest, NamesFollowTheSharedKeyConventions) {
    // Building keys join a country part and a number padded to two digits: Egypt and 3 give
    // Bdg_Eygpt_03, China and 12 give Bdg_China_12. The lookup uses the spelling Eygpt, so table
    // and code have to change together. Country keys use the number of the country, 0 for Egypt
    // and 2 for China.
    UseTables({{"en", Table("<Country_0>Egypt</Country_0><Country_2>China</Country_2>"
                            "<Difficulty_Beginner>B</Difficulty_Beginner>"
                            "<Difficulty_Expert>E</Difficulty_Expert>"
                            "<Difficulty_Master>M</Difficulty_Master>"
                            "<Bdg_Eygpt_03>egypt three</Bdg_Eygpt_03>"
                            "<Bdg_China_12>china twelve</Bdg_China_12>")}});
    LocalizationManager* loc = CreateManager();
    loc->LoadScript(L::English);
    using D = Enums::DifficultyState;
    EXPECT_EQ(loc->GetCountryName(Country::China), "China");
    EXPECT_EQ(loc->GetCountryName(Country::Egypt), "Egypt");
    // Three states share the Beginner text, so none of them needs an entry of its own in the
    // table.
    for (D d : {D::None, D::Normal, D::AllClear}) EXPECT_EQ(loc->GetDifficultyName(d), "B");
    EXPECT_EQ(loc->GetDifficultyName(D::Expert), "E");
    EXPECT_EQ(loc->GetDifficultyName(D::Master), "M");
    EXPECT_EQ(loc->GetBuildingName(Country::Egypt, 3), "egypt three");
    EXPECT_EQ(loc->GetBuildingName(Country::China, 12), "china twelve");
}

TEST_F(LocalizationTest, AMissingKeyIsLoggedAndGivesNoText) {
    UseTables({{"en", Table("<A>a</A>")}});
    LocalizationManager* loc = CreateManager();
    loc->LoadScript(L::English);
    EXPECT_EQ(loc->GetLocalizedString("Nope"), "");
    EXPECT_TRUE(Debug::RecentContains("ID does not exist. : Nope"));
    // The key built from country and number is the one that gets logged, with its padding, so the
    // message names exactly the entry to look for: USA and 7 give Bdg_USA_07.
    EXPECT_EQ(loc->GetBuildingName(Country::USA, 7), "");
    EXPECT_TRUE(Debug::RecentContains("ID does not exist. : Bdg_USA_07"));
}

TEST_F(LocalizationTest, LabelsTakeTheTextAndTheLightOrRegularFont) {
    UseTables({{"en", Table("<Title>Hello</Title><Twice>* and * of @</Twice>")}});
    LocalizationManager* loc = CreateManager();
    loc->LoadScript(L::English);
    Text* label = GameObject::CreateUI("TitleLabel")->AddComponent<Text>();

    // The last argument picks the font: true takes the regular one and false the light one. Going
    // from true to false on the same label shows that the font is set at each call.
    loc->SetLabelLocalization("Title", label, true);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->font(), "Fonts/Roboto-Regular_0");
    loc->SetLabelLocalization("Title", label, false);
    EXPECT_EQ(label->font(), "Fonts/Roboto-Thin_0");

    // Every occurrence is replaced, and a replacement holding the mark is not replaced again.
    loc->SetLabelLocalizationWithReplace("Twice", label, "*", "7", false);
    EXPECT_EQ(label->text(), "7 and 7 of @");
    // Replacing * by ** is the hard case. A loop that searched again from the start of the text
    // after each replacement would find its own output and never end.
    loc->SetLabelLocalizationWithReplace("Twice", label, "*", "**", false);
    EXPECT_EQ(label->text(), "** and ** of @");

    // A missing key leaves the label as it was, text and font.
    loc->SetLabelLocalization("Title", label, true);
    // The manager's font is changed to Korean before the failing call, so a label that took the
    // font despite the missing key would now show a NanumSquare path instead of the Roboto one.
    loc->LoadLocalFont(L::Korean);
    loc->SetLabelLocalization("Nope", label, false);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->font(), "Fonts/Roboto-Regular_0");
    // The label methods log the name of the label's object after the key, which tells which label
    // on a screen lacks its text. Their wording also differs from that of GetLocalizedString,
    // which has a full stop after "exist".
    EXPECT_TRUE(Debug::RecentContains("ID does not exist : Nope TitleLabel"));
    loc->SetLabelLocalizationWithReplace("Gone", label, "*", "1", true);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_TRUE(Debug::RecentContains("ID does not exist : Gone TitleLabel"));
}

TEST_F(LocalizationTest, OneManagerForTheWholeRun) {
    LocalizationManager* first = CreateManager();
    first->LoadScript(L::German);
    SceneManager::Register("Again", [] {});
    SceneManager::LoadScene("Again");
    EXPECT_EQ(LocalizationManager::_instance, first);  // survived the scene change

    // The first scene loaded again places a second manager: it removes itself.
    GameObject* second = GameObject::Create("LocalizationManager");
    second->AddComponent<LocalizationManager>();
    // The removal is checked after a frame, once the second object is gone. Until then a search by
    // name could find either of the two.
    Frames(1);
    EXPECT_EQ(LocalizationManager::_instance, first);
    EXPECT_EQ(GameObject::Find("LocalizationManager"), first->gameObject());
    // The German text shows that neither the scene change nor the second manager disturbed the
    // table already loaded.
    EXPECT_EQ(first->GetLocalizedString("Button_Yes"), "Ja");
}

// A text table the game cannot trust: what the log says and which texts the player gets.
struct BadTable {
    const char* name;
    std::optional<std::string> frenchXml;  // nullopt: no file at all
    const char* logFragment;
    const char* textOfA;  // what key A reads afterwards
};

// Each case serves a good English table beside a French one with a single fault and then asks for
// French.
class BadTableTest : public LocalizationTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTableTest, IsLoggedAndTheGameGoesOn) {
    const BadTable& c = GetParam();
    UseTables({{"en", Table("<A>english</A><B>b</B>")}, {"fr", c.frenchXml}});
    LocalizationManager* loc = CreateManager();
    loc->LoadScript(L::French);

    EXPECT_TRUE(Debug::RecentContains(c.logFragment)) << c.name;
    // The message must name the table as well as the fault, so that the log tells which language's
    // file to look at.
    EXPECT_TRUE(Debug::RecentContains("Language/VELD_fr")) << c.name;
    EXPECT_EQ(loc->GetLocalizedString("A"), c.textOfA) << c.name;
    // The player's choice is kept, so a fixed table is used at the next start.
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), L::French);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 14);
    EXPECT_EQ(loc->GetCurrentFont(), "Fonts/Roboto-Thin_0");
}

// The cases fall into three groups: no file, text that is not well-formed, and good XML of the
// wrong shape. All three read English. In Truncated the entry A is complete before the cut, yet it
// must not be used: a table that fails to parse is dropped as a whole.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    ::testing::Values(
        BadTable{"Missing", std::nullopt, "could not be loaded", "english"},
        BadTable{"Empty", std::string(), "not well-formed XML", "english"},
        BadTable{"Unclosed", std::string("<text><VELD><A>fr</VELD></text>"), "not well-formed XML",
                 "english"},
        BadTable{"Truncated", std::string("<text><VELD><A>fr</A><B>b"), "not well-formed XML",
                 "english"},
        BadTable{"WrongRoot", std::string("<table><VELD><A>fr</A></VELD></table>"),
                 "no text/VELD element", "english"},
        BadTable{"NoVeld", std::string("<text><A>fr</A></text>"), "no text/VELD element",
                 "english"},
        // A repeated key spoils one entry, not the table: the first text stays, French is used.
        BadTable{"RepeatedKey",
                 std::string("<text><VELD><A>premier</A><A>second</A></VELD></text>"),
                 "the key A occurs more than once", "premier"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ABrokenEnglishTableLeavesAnEmptyTableAndNoCrash) {
    // Both tables are bad, each in its own way, so the fallback has nothing to fall back on. The
    // result must be an empty table, where each lookup gives an empty text, and the game must
    // still run its frames.
    UseTables({{"en", std::string("<text><VELD><A>x</A>")}, {"fr", std::string("<nope/>")}});
    LocalizationManager* loc = CreateManager();
    loc->LoadScript(L::French);
    EXPECT_EQ(loc->GetLocalizedTextCount(), 0);
    EXPECT_TRUE(Debug::RecentContains("Language/VELD_en: not well-formed XML"));
    EXPECT_EQ(loc->GetLocalizedString("A"), "");
    Frames(2);
}

TEST_F(LocalizationTest, ALaterLoadReplacesTheWholeTable) {
    UseTables({{"en", Table("<A>english</A><OnlyEnglish>e</OnlyEnglish>")},
               {"de", Table("<A>deutsch</A>")}});
    LocalizationManager* loc = CreateManager();
    loc->LoadScript(L::English);
    // German lacks OnlyEnglish, so a load that merged into the old table would leave that key
    // behind and count two entries instead of one.
    loc->LoadScript(L::German);
    EXPECT_EQ(loc->GetLocalizedString("A"), "deutsch");
    EXPECT_FALSE(loc->HasKey("OnlyEnglish"));
    EXPECT_EQ(loc->GetLocalizedTextCount(), 1);
}

// How one table's text becomes entries.
struct Parse {
    const char* name;
    const char* veld;  // inside <text><VELD>...</VELD></text>
    std::vector<std::pair<std::string, std::string>> entries;
};

// Parsing takes a string and fills a map and an error list, so these cases need no engine fixture,
// files or manager.
class ParseTableTest : public ::testing::TestWithParam<Parse> {};

TEST_P(ParseTableTest, ElementsBecomeEntries) {
    const Parse& c = GetParam();
    std::unordered_map<std::string, std::string> out;
    std::vector<std::string> errors;
    std::string xml = std::string("<text><VELD>") + c.veld + "</VELD></text>";
    ASSERT_TRUE(TextTable::Parse(xml, out, errors)) << c.name;
    EXPECT_TRUE(errors.empty()) << c.name;
    // The size is checked before the values because out[key] inserts an empty entry for a missing
    // key. For EmptyValue, the size of 1 is what tells an entry with empty text from no entry at
    // all.
    EXPECT_EQ(out.size(), c.entries.size()) << c.name;
    for (const auto& [key, value] : c.entries) EXPECT_EQ(out[key], value) << c.name << " " << key;
}

// An entry's text is all the text below its element, in document order. In NestedInOrder that is
// 1, then 2, 3 and 4 from inside b, then 5 after it, giving 12345; the empty e and c add nothing.
// Text directly under VELD belongs to no entry and is dropped, and a namespace prefix is not part
// of the key.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ParseTableTest,
    ::testing::Values(
        Parse{"Plain", "<A>a</A><B>b c</B>", {{"A", "a"}, {"B", "b c"}}},
        Parse{"MarkupRemoved", "<A>Hello <b>big</b> world</A>", {{"A", "Hello big world"}}},
        Parse{"NestedInOrder",
              "<A>1<b>2<i>3</i><e/>4</b><c/>5</A><B>6</B>",
              {{"A", "12345"}, {"B", "6"}}},
        Parse{"Escapes", "<A>Tom &amp; Jerry &lt;3</A>", {{"A", "Tom & Jerry <3"}}},
        Parse{"Cdata", "<A><![CDATA[a < b]]></A>", {{"A", "a < b"}}},
        Parse{"Utf8", "<A>ภาษาไทย 한국어</A>", {{"A", "ภาษาไทย 한국어"}}},
        Parse{"CommentsAndStrayText", "<!-- note -->stray<A>a</A>", {{"A", "a"}}},
        Parse{"NamespacePrefix", "<x:A xmlns:x='urn:t'>a</x:A>", {{"A", "a"}}},
        Parse{"EmptyValue", "<A/>", {{"A", ""}}}, Parse{"NoEntries", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A hostile table nested far deeper than any stack could recurse still reads, and whole.
TEST(ParseTableDepthTest, DeepNestingReadsWithoutExhaustingTheStack) {
    // A parser or tree walk that called itself once per level would need 200000 nested calls here.
    constexpr int kDepth = 200000;
    std::string xml = "<text><VELD><A>";
    for (int i = 0; i < kDepth; ++i) xml += "<b>";
    xml += "deep";
    for (int i = 0; i < kDepth; ++i) xml += "</b>";
    xml += "tail</A></VELD></text>";
    std::unordered_map<std::string, std::string> out;
    std::vector<std::string> errors;
    ASSERT_TRUE(TextTable::Parse(xml, out, errors));
    // The word tail follows the last closing b, so finding it shows that the reader came all the
    // way back up to A and did not stop at the deepest text.
    EXPECT_EQ(out["A"], "deeptail");
}

}  // namespace
}  // namespace tg
