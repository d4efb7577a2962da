// Where the game's sounds come from, as a player hears a mission: the ear rides on the camera,
// the world's sounds come from where they happen, the interface's stay flat.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameState.h"
#include "support/WholeGame.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

engine::NullAudioBackend& Heard(WholeGame& game) {
    return dynamic_cast<engine::NullAudioBackend&>(
        game.Engine().GetSystem<engine::AudioSystem>()->Backend());
}

// The listener stands where the camera stood when the frame began, turned as it was.
::testing::AssertionResult ListenerOnCamera(WholeGame& game, const engine::Vector3& at,
                                            const engine::Quaternion& turn) {
    const engine::ListenerPose& ear = Heard(game).Listener();
    const float off = engine::Distance(ear.position, at) +
                      engine::Distance(ear.forward, turn * engine::Vec3::Forward) +
                      engine::Distance(ear.up, turn * engine::Vec3::Up);
    if (off < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the listener is " << off << " off the camera";
}

TEST(SoundInSpaceTest, TheWorldIsHeardFromTheCameraAndTheFanfareIsFlat) {
    WholeGame game({"--mission", "1"});
    game.Step();
    game.AnswerConsent(false);
    ASSERT_TRUE(game.GetToPlay());
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Transform& eye = camera->GetTransform();

    // Walking off and turning the camera: the ear goes along every frame.
    game.KeyDown(SDL_SCANCODE_W);
    game.KeyDown(SDL_SCANCODE_Q);
    const engine::Vector3 start = eye.Position();
    for (int i = 0; i < 90; ++i) {
        const engine::Vector3 at = eye.Position();
        const engine::Quaternion turn = eye.Rotation();
        game.Step();
        ASSERT_TRUE(ListenerOnCamera(game, at, turn)) << "frame " << i;
    }
    game.KeyUp(SDL_SCANCODE_Q);
    game.KeyUp(SDL_SCANCODE_W);
    EXPECT_GT(engine::Distance(eye.Position(), start), 2.0f) << "the camera went along";

    // The hero's jump comes from the hero.
    const Player& hero = *GameState::instance->player;
    const std::size_t before = Heard(game).Plays().size();
    game.Press(SDL_SCANCODE_SPACE);
    game.Step(2);
    ASSERT_EQ(Heard(game).PlayCount("pigJump"), 1);
    const auto& jump = Heard(game).Plays()[before];
    EXPECT_EQ(jump.clip, "pigJump");
    EXPECT_TRUE(jump.spatial);
    EXPECT_LT(engine::Distance(jump.position, hero.Position()), 1.0f);

    // Wrecking cars: every crash is placed where it happened, none on the listener.
    ASSERT_TRUE(game.PlayToTheEnd());
    int crashes = 0;
    for (const auto& play : Heard(game).Plays()) {
        if (play.clip == "carHit") {
            ++crashes;
            EXPECT_TRUE(play.spatial);
            EXPECT_GT(engine::Distance(play.position, Heard(game).Listener().position), 0.5f);
        }
        if (play.clip == "win") {
            EXPECT_FALSE(play.spatial) << "the interface's fanfare";
        }
    }
    EXPECT_GE(crashes, 3) << "a car-wrecking mission crashes cars";
    EXPECT_EQ(Heard(game).PlayCount("win"), 1);
}

}  // namespace
}  // namespace vantry::test
