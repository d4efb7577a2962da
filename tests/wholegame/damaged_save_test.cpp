// A player's save file damaged between two sessions: the game comes back with the progress of
// the last good save, keeps the damaged file, and goes on from there.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/ui/Button.h"
#include "support/ErrorLogCheck.h"
#include "support/WholeGame.h"

namespace vantry::test {
namespace {

int LiveMoney() {
    return GameData::Instance()->moneyData->Money();
}

TEST(DamagedSaveTest, TheNextSessionBringsBackTheLastGoodProgress) {
    TempDir folder;
    const std::string save = folder / "Vantry_game.dat";
    int earned = 0;
    {
        WholeGame game(folder);
        game.Step();
        game.AnswerConsent(false);
        ASSERT_TRUE(game.WinByBot({0, 1}));
        earned = LiveMoney();
        ASSERT_GT(earned, 0);
    }
    // A bit flipped on the disk between the sessions.
    std::string bytes = ReadFile(save).value();
    bytes[bytes.size() / 2] ^= 0x20;
    WriteFile(save, bytes);

    {
        ExpectErrorLog damaged("the save file " + save + " is damaged");
        WholeGame again(folder);
        again.Step(3);
        EXPECT_EQ(LiveMoney(), earned);
        EXPECT_NE(again.FindVisibleText(std::to_string(earned)), nullptr)
            << "the menu shows the coins\n"
            << again.DescribeScreen();
        // The menu says what happened first.
        ASSERT_TRUE(again.Tap("MessageWindow/Close"));
        again.Step(2);
        ASSERT_TRUE(again.Tap("Play"));
        for (int i = 0; i < 4; ++i) {
            engine::Button* mission = again.FindButton("Mission" + std::to_string(i + 1));
            ASSERT_NE(mission, nullptr) << i;
            EXPECT_EQ(mission->IsInteractable(), i <= 2) << "mission " << i;
        }
        EXPECT_EQ(ReadFile(save + ".damaged-1"), bytes);
    }
    // The session quit with a save of the restored progress in the file's own place.
    WholeGame third(folder);
    third.Step(3);
    EXPECT_EQ(LiveMoney(), earned);
    EXPECT_EQ(third.SavedRecord("MoneySaveData").value("gold", -1), earned);
    EXPECT_EQ(ReadFile(save + ".damaged-1"), bytes);
}

}  // namespace
}  // namespace vantry::test
