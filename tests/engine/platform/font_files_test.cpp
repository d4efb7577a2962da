/*
 * Checks how the name of a font face is turned into the path of a font file. The system's own
 * fonts come first, then any installed font that covers the game's texts, and last the copies
 * shipped with the game. To test the later choices, the fixture writes a private fontconfig setup
 * in a temporary folder and points FONTCONFIG_FILE at it. The lookup is reset around each test and
 * after each such switch, so that one setup's answers do not carry over to the next.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FontFiles.h"
#include "engine/platform/Log.h"
#include "support/TestFiles.h"

namespace {

using engine::FontFiles::CoversTheGamesTexts;
using engine::FontFiles::Find;
using engine::FontFiles::ShippedFolder;
using vantry::test::ScopedEnv;
using vantry::test::TempDir;
using vantry::test::WriteFile;

// Tests that never call UseSystemWith see the real fonts of the machine.
class FontFilesTest : public ::testing::Test {
protected:
    FontFilesTest() { engine::FontFiles::ResetForTests(); }
    ~FontFilesTest() override { engine::FontFiles::ResetForTests(); }

    // A system whose fontconfig knows only the font files put in `fonts` (FONTCONFIG_FILE).
    // Returns the folder of those fonts.
    std::string UseSystemWith(const std::vector<std::string>& files) {
        // The old variable has to go before its folder does, because the next line destroys the
        // previous TempDir.
        config_.reset();
        system_ = std::make_unique<TempDir>();
        const std::string fonts = *system_ / "fonts";
        std::filesystem::create_directories(fonts);
        for (const std::string& f : files)
            std::filesystem::copy_file(f,
                                       fonts + "/" + std::filesystem::path(f).filename().string());
        // The cache folder is private too, so the fonts of this setup do not mix with the user's
        // own font cache.
        WriteFile(*system_ / "fonts.conf",
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                  "<fontconfig><dir>" +
                      fonts + "</dir><cachedir>" + (*system_ / "cache") +
                      "</cachedir></fontconfig>\n");
        config_.emplace("FONTCONFIG_FILE", *system_ / "fonts.conf");
        // This must follow the change of the variable, or the next Find could still answer from
        // the earlier setup.
        engine::FontFiles::ResetForTests();
        return fonts;
    }
    std::string Shipped(const std::string& face) const {
        return ShippedFolder() + "/" + face + ".ttf";
    }

    // Members are destroyed in reverse order, so config_ lets go of the variable before system_
    // deletes the folder it names. Keep them in this order.
    std::unique_ptr<TempDir> system_;
    std::optional<ScopedEnv> config_;
};

TEST_F(FontFilesTest, TheGameShipsItsDefaultFacesWithEveryLetter) {
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"}) {
        EXPECT_TRUE(CoversTheGamesTexts(Shipped(face))) << Shipped(face);
    }
}

// Needs DejaVu installed on the machine. The rfind from position 0 can match only at the start, so
// npos means the path is not in the shipped folder.
TEST_F(FontFilesTest, TheSystemsOwnFontsComeFirst) {
    const std::string regular = Find("DejaVuSans");
    const std::string bold = Find("DejaVuSans-Bold");
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(bold.empty());
    EXPECT_NE(regular, bold);
    EXPECT_TRUE(CoversTheGamesTexts(regular));
    EXPECT_TRUE(CoversTheGamesTexts(bold));
    // This machine has DejaVu installed, so the game's copies are not needed.
    EXPECT_EQ(regular.rfind(ShippedFolder(), 0), std::string::npos) << regular;
    EXPECT_EQ(engine::FontFiles::Default(), regular);
}

// The shipped bold file is copied in as the only system font, so the expected path lies in the
// temporary folder. It wins even over the shipped copy of the very face asked for.
TEST_F(FontFilesTest, AnyInstalledFontWithLatinAndCyrillicStandsInForAMissingFamily) {
    // A system with one font, and not of the family asked for.
    const std::string only = UseSystemWith({Shipped("DejaVuSans-Bold")}) + "/DejaVuSans-Bold.ttf";
    EXPECT_EQ(Find("DejaVuSans"), only);
    EXPECT_EQ(Find("SomeFamilyNobodyHas"), only);
}

TEST_F(FontFilesTest, WithNoUsableSystemFontTheShippedOnesStandIn) {
    struct Case {
        const char* system;
        std::vector<std::string> files;
    };
    // Declared before the cases because UseSystemWith copies the file out of it during the loop.
    TempDir junk;
    WriteFile(junk / "Broken.ttf", "not a font");
    const std::vector<Case> cases = {
        {"no fonts at all", {}},
        {"a file that is not a font", {junk / "Broken.ttf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        UseSystemWith(c.files);
        // A new capture for each case, so the single warning is counted per setup.
        engine::LogCapture log;
        EXPECT_EQ(Find("DejaVuSans"), Shipped("DejaVuSans"));
        EXPECT_EQ(Find("DejaVuSans-Bold"), Shipped("DejaVuSans-Bold"));
        // A face the game does not ship is drawn in the default one, and that is said.
        EXPECT_EQ(Find("Ornate-Italic"), Shipped("DejaVuSans"));
        EXPECT_EQ(log.Count(engine::Log::Level::Warning, "Ornate-Italic"), 1);
    }
}

// Text content, a missing path and a folder all have to give a plain false.
TEST_F(FontFilesTest, OnlyAFontWithEveryLetterCovers) {
    TempDir dir;
    WriteFile(dir / "text.ttf", "just some text, long enough to be read as a header");
    EXPECT_FALSE(CoversTheGamesTexts(dir / "text.ttf"));
    EXPECT_FALSE(CoversTheGamesTexts(dir / "missing.ttf"));
    EXPECT_FALSE(CoversTheGamesTexts(dir.Path()));
}

}  // namespace
