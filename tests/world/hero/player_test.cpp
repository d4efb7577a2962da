/*
 * Checks the hero's life, damage, jump sound and jetpack count-down in a built scene. Each test
 * calls Build and then steps frames, by StepFrames or Settle, before it acts on the hero. Results
 * are read from the fixture's shared player, animal, jetpack and text objects, so a hit on the
 * player can be checked against the animal's life too.
 */
#include "HeroFixture.h"

namespace vantry::test {
namespace {

class PlayerTest : public HeroTest {};

TEST_F(PlayerTest, OnCreationTheLocomotionLifeIsTheMaximumAndTheJetpackIsOff) {
    Build();
    StepFrames(1);
    EXPECT_FLOAT_EQ(player->MaxHealth(), 20.0f);
    EXPECT_FLOAT_EQ(player->Health(), 20.0f);
    EXPECT_FALSE(flyButton->ActiveSelf());
    EXPECT_FALSE(player->jetpackGameobject->ActiveSelf());
    EXPECT_FALSE(timerText->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(jetpack->Active());
    // The level-0 flight time of the hero's upgrades.
    EXPECT_FLOAT_EQ(player->TimeJetpackEnabled(), 15.0f);
}

TEST_F(PlayerTest, ARamOfThreeOnTenLifeLeavesSevenAndRaisesHealthChangedOnce) {
    Build();
    StepFrames(1);
    // Setting the maximum also refills the life, so the hit starts from 10, not 20: 10 - 3 = 7.
    player->SetMaxHealth(10.0f);
    int changes = 0;
    player->HealthChanged.Connect([&] { ++changes; });
    player->GetHit(nullptr, 3.0f);
    EXPECT_FLOAT_EQ(player->Health(), 7.0f);
    EXPECT_FLOAT_EQ(animal->life, 7.0f);
    EXPECT_FLOAT_EQ(player->MaxHealth(), 10.0f);
    EXPECT_EQ(changes, 1);
    StepFrames(1);
    EXPECT_EQ(Plays(Player::PIG_GET_HIT), 1);

    // No lower bound: a dead hero goes on losing life, and says so each time.
    player->GetHit(nullptr, 30.0f);
    // 7 - 30 = -23; a clamp at zero would fail here.
    EXPECT_FLOAT_EQ(player->Health(), -23.0f);
    EXPECT_EQ(changes, 2);
}

TEST_F(PlayerTest, WritingMaxHealthRefillsBothAndRaisesNothing) {
    Build();
    StepFrames(1);
    player->GetHit(nullptr, 5.0f);
    // Connected after the hit, so the hit's own signal is not counted.
    int changes = 0;
    player->HealthChanged.Connect([&] { ++changes; });
    player->SetMaxHealth(12.0f);
    EXPECT_FLOAT_EQ(player->MaxHealth(), 12.0f);
    EXPECT_FLOAT_EQ(player->Health(), 12.0f);
    EXPECT_EQ(changes, 0);
}

TEST_F(PlayerTest, DamageIsTheLocomotionAttackStrengthAndPositionTheHeroes) {
    Build({3.0f, 0.0f, -2.0f});
    Settle();
    animal->attackStrength = 4.5f;
    EXPECT_FLOAT_EQ(player->Damage(), 4.5f);
    const engine::Vector3 at = static_cast<const IDamagable&>(*player).Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.z, -2.0f, 1e-4f);
}

TEST_F(PlayerTest, EveryJumpPlaysTheJumpSound) {
    Build();
    Settle();
    for (int jump = 1; jump <= 3; ++jump) {
        Tap("Jump");
        StepFrames(1);
        EXPECT_EQ(Plays(Player::PIG_JUMP), jump);
        // The next tap has to wait for the landing, or it would come in mid-air and the running
        // total of sounds would no longer match the jump number.
        ASSERT_TRUE(StepUntil([&] { return animal->IsGrounded(); }, 180)) << "jump " << jump;
        StepFrames(5);
    }
    EXPECT_EQ(Plays(Player::PIG_GET_HIT), 0);
}

TEST_F(PlayerTest, DisablingTheHeroStopsTheCountDownAndTheJumpSoundButLeavesTheJetpackOn) {
    Build();
    Settle();
    player->SetTimeJetpackEnabled(20.0f);
    player->EnableJetpack();
    // 150 frames at 60 a second are 2.5 s, which leaves 17.5 of the 20 s, shown as 0:18.
    StepFrames(150);
    EXPECT_EQ(timerText->GetText(), "0:18");
    player->SetEnabled(false);
    // 25 s outlast the whole flight time, so a count-down still running would have changed the
    // text and ended the flight.
    StepFrames(60 * 25);
    EXPECT_TRUE(jetpack->Active());
    EXPECT_TRUE(flyButton->ActiveSelf());
    EXPECT_EQ(timerText->GetText(), "0:18");
    Tap("Jump");
    StepFrames(2);
    EXPECT_EQ(Plays(Player::PIG_JUMP), 0);
}

}  // namespace
}  // namespace vantry::test
