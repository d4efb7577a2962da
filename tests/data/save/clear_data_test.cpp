/*
 * Clears a saved game and checks that the file, the stored settings and the live state are back to
 * a new game's at once. Progress is applied and saved first where a file is wanted, so the clear
 * has something to undo. A quit then writes the state out, and a later load shows what was stored.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "SaveTest.h"
#include "data/MoneyData.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace vantry::test {
namespace {

namespace Prefs = engine::Prefs;
using nlohmann::ordered_json;

class ClearDataTest : public SaveTest {};

TEST_F(ClearDataTest, WipesTheFileAndTheSettingsAndShowsTheDefaultsAtOnce) {
    Boot();
    Apply(Progress());
    Component().Save();
    Prefs::SetInt("GDPR_Consent_Given", 1);
    Prefs::SetString("freePrize", "2024-05-01T10:00:00+03:00");
    Prefs::SetInt("indQual", 0);
    Prefs::SetString("sndState", "Off");

    engine::LogCapture log;
    Component().ClearData();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    for (const char* key : {"GDPR_Consent_Given", "freePrize", "indQual", "sndState"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
    Prefs::Reload();  // and on disk too
    EXPECT_FALSE(Prefs::HasKey("sndState"));
    // No frame needed: the live state is the new game's at once.
    EXPECT_EQ(Live(), Defaults());
    EXPECT_EQ(log.Count(engine::Log::Level::Error, ""), 0);
}

TEST_F(ClearDataTest, QuittingAfterwardsWritesTheDefaultsPlusWhatChangedSince) {
    Boot();
    Apply(Progress());
    Component().Save();
    Component().ClearData();
    // Fifteen is added to the cleared balance; the expected total of 15 holds because a new game
    // starts with 0.
    data.money->SetMoney(data.money->Money() + 15);
    GetEngine().Quit();

    // Progress overwrites the live state, so the match below must come from the loaded file.
    Apply(Progress());
    Component().Load();
    LiveState expected = Defaults();
    expected.money = 15;
    EXPECT_EQ(Live(), expected);
}

TEST_F(ClearDataTest, WithNoFileItStillClearsTheSettings) {
    Boot();
    Prefs::SetInt("indQual", 1);
    engine::LogCapture log;
    Component().ClearData();
    EXPECT_FALSE(Prefs::HasKey("indQual"));
    EXPECT_EQ(log.Count(engine::Log::Level::Error, ""), 0);
}

}  // namespace
}  // namespace vantry::test
