/*
 * Checks how the hero's health reaches the display, as a bar, as figures and as a reported loss.
 * The bar and the loss follow a health change inside the same call, so they are checked without
 * stepping a frame. The figures are checked one frame after each change. A new maximum refills the
 * hero without raising a change, and the two displays differ there: the bar waits for the next
 * change, the figures do not.
 */
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/HUDController.h"
#include "game/HealthReadout.h"
#include "menu/PlayerUpgrades.h"
#include "support/MissionFixture.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

using HealthBarTest = MissionTest;

TEST_F(HealthBarTest, FollowsEveryHealthChangeClampedAndEveryDeathReportsALoss) {
    Build(OneMission("LevelKill", R"("needKills": 5)"));
    int loses = 0;
    rig.state->Lose.Connect([&] { ++loses; });
    StepFrames(1);
    Player& hero = *rig.player;
    const engine::Image& bar = *rig.hud->healthImage;
    // The fractions below rest on this maximum: a hit of 3 leaves 17 of 20, which is 0.85.
    ASSERT_FLOAT_EQ(hero.MaxHealth(), 20.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);

    struct Step {
        std::string what;
        std::function<void()> act;
        float fill;
        int loses;  // in total so far
    };
    // The steps share one hero and build on each other, so their order matters. After the maximum
    // becomes 40, 10 health fills a quarter of the bar and 4 a tenth. Each change that leaves the
    // hero at or below 0 reports another loss, even if it was dead before.
    const Step steps[] = {
        {"a ram of 3", [&] { hero.GetHit(nullptr, 3.0f); }, 0.85f, 0},
        {"above the maximum", [&] { hero.SetHealth(25.0f); }, 1.0f, 0},
        // A refill raises no change: the bar waits for the next one.
        {"a larger maximum", [&] { hero.SetMaxHealth(40.0f); }, 1.0f, 0},
        {"a quarter", [&] { hero.SetHealth(10.0f); }, 0.25f, 0},
        {"exactly 0", [&] { hero.SetHealth(0.0f); }, 0.0f, 1},
        {"a hit while dead", [&] { hero.GetHit(nullptr, 5.0f); }, 0.0f, 2},
        {"below 0 again", [&] { hero.SetHealth(-1.0f); }, 0.0f, 3},
        {"alive again", [&] { hero.SetHealth(4.0f); }, 0.1f, 3},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_FLOAT_EQ(bar.FillAmount(), s.fill) << s.what;
        EXPECT_EQ(loses, s.loses) << s.what;
    }
}

TEST_F(HealthBarTest, AHeroThatStartsDeadIsReportedBeforeTheFirstFrame) {
    Build(OneMission("LevelKill", R"("needKills": 5)"));
    int loses = 0;
    rig.state->Lose.Connect([&] { ++loses; });
    // The upgrades would refill the hero before the display's first look; keep it dead.
    rig.player->GetComponent<PlayerUpgrades>()->SetEnabled(false);
    // With a maximum of 0 the hero has no health when the display first looks, and the bar must
    // show empty although there is nothing to divide by.
    rig.player->SetMaxHealth(0.0f);
    StepFrames(1);
    EXPECT_EQ(loses, 1);
    EXPECT_FLOAT_EQ(rig.hud->healthImage->FillAmount(), 0.0f);
}

TEST_F(HealthBarTest, TheLifeIsAlsoShownInFigures) {
    Build(OneMission("LevelKill", R"("needKills": 5)"));
    StepFrames(1);
    Player& hero = *rig.player;
    HealthReadout* readout = engine::FindObjectOfType<HealthReadout>();
    ASSERT_NE(readout, nullptr);
    const engine::Text& figures = *readout->valueText;
    EXPECT_EQ(figures.GetText(), "20/20");
    // Part points are rounded up, so 0.4 shows as 1, and health below 0 shows as 0.
    const struct {
        std::function<void()> act;
        const char* shown;
    } steps[] = {
        {[&] { hero.GetHit(nullptr, 3.0f); }, "17/20"},
        {[&] { hero.SetHealth(0.4f); }, "1/20"},  // a scratch left is not dead
        {[&] { hero.SetHealth(-2.0f); }, "0/20"},
        {[&] { hero.SetMaxHealth(24.0f); }, "24/24"},  // a refill, which raises no change
    };
    for (const auto& s : steps) {
        s.act();
        StepFrames(1);
        EXPECT_EQ(figures.GetText(), s.shown);
    }
}

}  // namespace
}  // namespace vantry::test
