#include "bot/MissionBot.h"

#include "bot/FlightPlan.h"
#include "bot/HuntPlan.h"
#include "bot/TrafficDodge.h"
#include "bot/TutorialPlan.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "game/GameState.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelFly.h"
#include "game/levels/LevelFlyTime.h"
#include "game/levels/LevelKill.h"
#include "game/levels/LevelScores.h"
#include "game/levels/LevelScoresTime.h"
#include "game/levels/LevelTutorial.h"

namespace vantry::bot {
namespace {

using engine::InputNames::Fire1;
using engine::InputNames::Flying;
using engine::InputNames::Horizontal;
using engine::InputNames::Jump;
using engine::InputNames::Vertical;

// No headway: the hero moved less than this in kStuckSeconds of game time while travelling.
constexpr float kStuckDistance = 0.5f;
constexpr float kStuckSeconds = 1.5f;
constexpr float kEscapeSeconds = 0.8f;

}  // namespace

std::uint32_t MissionSeed(std::uint32_t seed, int index) {
    // A multiplicative hash spreads neighbouring indexes over the whole range.
    return seed ^ (static_cast<std::uint32_t>(index) * 2654435761u);
}

MissionBot::MissionBot(std::uint32_t seed) : seed_(seed), random_(seed) {}

MissionBot::~MissionBot() {
    pointer_.StickUp();
}

std::unique_ptr<BotPlan> MissionBot::PlanFor(const Level& level) {
    if (dynamic_cast<const LevelTutorial*>(&level)) return std::make_unique<TutorialPlan>();
    if (dynamic_cast<const LevelFly*>(&level) || dynamic_cast<const LevelFlyTime*>(&level)) {
        return std::make_unique<FlightPlan>();
    }
    if (dynamic_cast<const LevelCarDestruction*>(&level)) {
        return std::make_unique<HuntPlan>(Prey::kCars);
    }
    if (dynamic_cast<const LevelKill*>(&level)) {
        return std::make_unique<HuntPlan>(Prey::kPedestrians);
    }
    if (dynamic_cast<const LevelCollectCoins*>(&level)) {
        // Jetpacks too, when no coin is near: left lying, they fill the pick-up spawner's
        // quota and no more coins come.
        PreyValues values;
        values.jetpack = 1.0f;
        return std::make_unique<HuntPlan>(Prey::kCoins | Prey::kJetpacks, 0.0f, values);
    }
    // The score missions (timed or not): whatever pays, but pedestrians only while there is
    // life to spare for their blows.
    return std::make_unique<HuntPlan>(Prey::kAnything, HuntPlan::kSpareLife);
}

void MissionBot::Aim(int mission) {
    aim_ = mission;
    locked_ = false;
}

void MissionBot::LookAtScene() {
    const auto& roots = engine::Engine::Current().Scenes().ActiveScene().Roots();
    sceneMarker_ = roots.empty() ? nullptr : roots.front().get();
    leaving_ = false;
    menu_.Find();
}

void MissionBot::SeedMission(int index) {
    engine::Random::Seed(MissionSeed(seed_, index));
}

void MissionBot::AnswerMenu() {
    if (aim_ < 0) return;
    const MenuPilot::Step step = menu_.Answer(aim_);
    locked_ = step == MenuPilot::Step::Locked;
    if (step == MenuPilot::Step::Started) {
        // The mission's scene builds from here on.
        SeedMission(aim_);
        leaving_ = true;
    }
}

void MissionBot::AnswerEnd() {
    const bool next = aim_ >= 0 && aim_ == PlayingIndex() + 1;
    if (screen_.AnswerEnd(next ? WayOut::Next : WayOut::Menu) != ScreenState::Tapped) return;
    if (next) SeedMission(aim_);
    leaving_ = true;
}

int MissionBot::PlayingIndex() {
    const engine::Ref<GameData> data = GameData::Instance();
    return data && data->levelData ? data->levelData->CurrentLevelIndex() : -1;
}

void MissionBot::Begin(GameState& state) {
    state_ = &state;
    random_.seed(MissionSeed(seed_, PlayingIndex()));
    plan_.reset();
    LetGo();
    pointer_.StickUp();
    hero_.Find();
    screen_.FindWindows();
    city_.Refresh(0.0f, true);
    navigator_.Reset();
    escapeUntil_ = -1.0f;
    watchSince_ = engine::Time::TimeSinceSceneLoad();
    if (hero_.Valid()) watchFrom_ = hero_.Position();
}

void MissionBot::Poll(float realDeltaTime) {
    if (!sceneMarker_) LookAtScene();
    if (screen_.AnswerOverlays() != ScreenState::Play) {
        LetGo();
        return;
    }
    if (menu_.InMenu()) {
        LetGo();
        if (!leaving_) AnswerMenu();
        return;
    }
    GameState* state = GameState::instance.Get();
    if (!state) {
        LetGo();
        return;
    }
    if (state != state_.Get()) Begin(*state);
    if (screen_.EndShown()) {
        LetGo();
        if (!leaving_) AnswerEnd();
        return;
    }
    if (screen_.Answer() != ScreenState::Play) {
        LetGo();
        return;
    }
    Play(realDeltaTime);
}

void MissionBot::Play(float realDeltaTime) {
    if (!hero_.Valid() && !hero_.Find()) return;
    city_.Refresh(realDeltaTime);
    if (!plan_ && state_->currentLevel) plan_ = PlanFor(*state_->currentLevel);
    if (!plan_ || hero_.Dead()) {
        LetGo();
        return;
    }
    BotSenses senses{hero_,
                     city_,
                     navigator_,
                     pointer_,
                     random_,
                     engine::Time::TimeSinceSceneLoad(),
                     engine::Time::DeltaTime()};
    BotIntent intent;
    if (senses.now < escapeUntil_) {
        intent.move = escape_;
    } else {
        plan_->Think(senses, intent);
        WatchHeadway(senses, intent);
    }
    if (intent.dodgeCars && !hero_.InAir()) {
        const engine::Vector3 away = TrafficDodge::Escape(city_, hero_.Position());
        if (away != engine::Vec3::Zero) intent.move = away;
    }
    Apply(intent);
}

void MissionBot::WatchHeadway(BotSenses& senses, BotIntent& intent) {
    const engine::Vector3 at = hero_.Position();
    const bool paused = senses.dt <= 0.0f;
    if (!intent.travelling || paused || FlatDistance(at, watchFrom_) >= kStuckDistance) {
        if (!paused) {
            watchFrom_ = at;
            watchSince_ = senses.now;
        }
        return;
    }
    if (senses.now - watchSince_ < kStuckSeconds) return;
    plan_->Stuck(senses);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    const float a = angle(random_);
    escape_ = {std::sin(a), 0.0f, std::cos(a)};
    escapeUntil_ = senses.now + kEscapeSeconds;
    intent.move = escape_;
    intent.jump = true;
    watchFrom_ = at;
    watchSince_ = senses.now;
}

void MissionBot::PressFresh(std::string_view button, bool wanted, bool& heldLastFrame) {
    // A button acts when it goes down: held on, it would act once. Let go every other frame.
    if (wanted && !heldLastFrame) {
        Press(button);
        heldLastFrame = true;
    } else {
        Release(button);
        heldLastFrame = false;
    }
}

void MissionBot::Apply(const BotIntent& intent) {
    const engine::Vector2 stick = hero_.StickFor(intent.move);
    SetAxis(Horizontal, stick.x);
    SetAxis(Vertical, stick.y);
    PressFresh(Fire1, intent.attack, attackHeld_);
    PressFresh(Jump, intent.jump, jumpHeld_);
    // The jetpack takes the button's last change within a physics step: a release and a new
    // press seen by the same step would leave it off although the button is held. So the fly
    // button changes only once a step has run since its last change.
    const std::uint64_t step = engine::Time::FixedStepCount();
    if (intent.fly != flyHeld_ && (!flyChangedAtStep_ || step > *flyChangedAtStep_)) {
        flyHeld_ = intent.fly;
        flyChangedAtStep_ = step;
        if (flyHeld_) {
            Press(Flying);
        } else {
            Release(Flying);
        }
    }
}

void MissionBot::LetGo() {
    ReleaseAll();
    attackHeld_ = false;
    jumpHeld_ = false;
    flyHeld_ = false;
    flyChangedAtStep_ = engine::Time::FixedStepCount();
}

}  // namespace vantry::bot
