/*
 * Checks the translated texts: the shipped tables, switching language, and what happens with
 * missing keys or bad tables. A language is a JSON file under i18n; SetLanguage loads it, Get
 * looks keys up in it, and listeners hear of the change. The current language and the folder that
 * overrides the assets are global, so the fixture puts both back after every test. Problems with
 * tables and keys are meant to show in the log while the game goes on with the keys themselves as
 * texts.
 */
#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "support/ErrorLogCheck.h"
#include "support/TestFiles.h"

namespace vantry::test {
namespace {

namespace Localization = engine::Localization;
using engine::Log::Level;

// Resetting on both sides means that each test starts in English, whatever ran before it.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { Localization::ResetForTests(); }
    ~LocalizationTest() override {
        // The test's own TempDir is already gone at this point, so an override left in place would
        // point later tests at a deleted folder.
        engine::AssetFiles::SetOverrideFolder({});
        Localization::ResetForTests();
    }
};

// In English "Medium" reads the same as its key, so that line would pass without any table. The
// Russian pairs prove that one is really read.
TEST_F(LocalizationTest, ShippedTablesGiveTheirTexts) {
    EXPECT_EQ(Localization::Language(), "en");
    EXPECT_EQ(Localization::Get("Medium"), "Medium");
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    const std::pair<const char*, const char*> russian[] = {
        {"On", "Вкл"},         {"Off", "Выкл"},     {"Low", "Низкое"},
        {"Medium", "Среднее"}, {"High", "Высокое"},
    };
    for (const auto& [key, text] : russian)
        EXPECT_EQ(Localization::Get(key), text);
}

TEST_F(LocalizationTest, EveryShippedTableIsSortedAndHasTheEnglishKeys) {
    // A table that cannot be read gives an empty list, which then shows up below as a difference
    // from the English keys.
    auto keysOf = [](const std::string& language) {
        auto text = engine::AssetFiles::Read("i18n/" + language + ".json");
        std::vector<std::string> keys;
        if (!text) return keys;
        // ordered_json keeps the file's order, so sorting can be checked.
        const auto table = nlohmann::ordered_json::parse(*text);
        for (const auto& [key, value] : table.items()) {
            EXPECT_TRUE(value.is_string()) << language << ": " << key;
            keys.push_back(key);
        }
        return keys;
    };
    const std::vector<std::string> languages = Localization::Languages();
    ASSERT_TRUE(std::find(languages.begin(), languages.end(), "en") != languages.end());
    ASSERT_TRUE(std::find(languages.begin(), languages.end(), "ru") != languages.end());
    const std::vector<std::string> english = keysOf("en");
    for (const std::string& language : languages) {
        std::vector<std::string> keys = keysOf(language);
        // Strings compare by byte value, so capitals sort before small letters: "Zoo" comes before
        // "apple".
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << language;
        // This compares order and number as well, so a missing, extra or repeated key fails.
        EXPECT_EQ(keys, english) << language << " differs from en";
    }
    // Quality level names double as keys.
    for (const std::string& name : engine::QualitySettings::Names()) {
        EXPECT_TRUE(std::find(english.begin(), english.end(), name) != english.end()) << name;
    }
}

// Six lookups give two warnings in all, one for each language.
TEST_F(LocalizationTest, AMissingKeyShowsAsItselfAndIsWarnedOncePerLanguage) {
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Localization::Get("noSuchKey"), "noSuchKey");
    EXPECT_EQ(log.Count(Level::Warning, "noSuchKey"), 1);
    Localization::SetLanguage("ru");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Localization::Get("noSuchKey"), "noSuchKey");
    EXPECT_EQ(log.Count(Level::Warning, "noSuchKey"), 2);
}

TEST_F(LocalizationTest, SwitchingLanguageTellsTheWidgets) {
    int changes = 0;
    // Runs inside SetLanguage, so the check in it sees the state a widget would see when it
    // redraws its text.
    auto token = Localization::LanguageChanged().Connect([&] {
        ++changes;
        EXPECT_EQ(Localization::Get("Off"), "Выкл");  // the new table is in place already
    });

    EXPECT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_EQ(changes, 1);
    // Choosing the current language again succeeds, but listeners are not told.
    EXPECT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_EQ(changes, 1);

    engine::LogCapture log;
    // A language without a file is refused: the old one stays and nobody is told.
    EXPECT_FALSE(Localization::SetLanguage("xx"));
    EXPECT_EQ(Localization::Language(), "ru");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log.Count(Level::Warning, "i18n/xx.json"), 1);

    // The callback holds a reference to the local counter, so it must not outlive this test.
    Localization::LanguageChanged().Disconnect(token);
}

TEST_F(LocalizationTest, ABrokenTableIsLoggedWithItsPath) {
    TempDir assets;
    std::filesystem::create_directory(assets / "i18n");
    // The closing brace is missing, so parsing fails. The next file parses, but one of its values
    // is a number.
    WriteFile(assets / "i18n/broken.json", "{\"On\": \"An\"");
    WriteFile(assets / "i18n/mixed.json", R"({"On": "An", "Count": 5})");
    engine::AssetFiles::SetOverrideFolder(assets.Path());

    // The names come from the files in the folder without their ending. "broken" is listed too,
    // although its content is of no use.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"broken", "mixed"}));
    vantry::test::ExpectErrorLog logged("i18n/broken.json");
    engine::LogCapture log;
    // Unlike a missing file, a damaged one still counts as a language. It has no texts, so "On"
    // comes back as its own key.
    EXPECT_TRUE(Localization::SetLanguage("broken"));
    EXPECT_EQ(log.Count(Level::Error, "i18n/broken.json"), 1);
    EXPECT_EQ(Localization::Get("On"), "On");

    // Only the entry that is not a string is dropped, with a warning; the rest of the table works.
    EXPECT_TRUE(Localization::SetLanguage("mixed"));
    EXPECT_EQ(Localization::Get("On"), "An");
    EXPECT_EQ(log.Count(Level::Warning, "Count"), 1);
}

TEST_F(LocalizationTest, TheFontOfEveryLanguageIsOnDisk) {
    for (const std::string& language : Localization::Languages()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(Localization::FontFor(language))) << language;
    }
    Localization::SetLanguage("ru");
    EXPECT_EQ(Localization::CurrentFont(), Localization::FontFor("ru"));
}

}  // namespace
}  // namespace vantry::test
