#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "bot/BotPlan.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vantry {

class Car;
class Human;
class InterractibleItem;
class Destructible;

}  // namespace vantry

namespace vantry::bot {

// Kinds of prey a hunt goes after, combined as flags.
namespace Prey {
inline constexpr unsigned kCars = 1;
inline constexpr unsigned kPedestrians = 2;
inline constexpr unsigned kCoins = 4;
inline constexpr unsigned kProps = 8;
inline constexpr unsigned kJetpacks = 16;
// Whatever scores.
inline constexpr unsigned kAnything = kCars | kPedestrians | kCoins | kProps | kJetpacks;
}  // namespace Prey

// What each kind of prey is worth to a hunt: by default the game's points.
struct PreyValues {
    float car = 10.0f;
    float pedestrian = 15.0f;
    float coin = 5.0f;
    float jetpack = 15.0f;
    float prop = 5.0f;
};

// The plan of the counting and scoring missions: pick the prey that pays best for the time it
// takes to reach (points over estimated seconds; for a mission counting one kind, simply the
// quickest), walk there along the navigation mesh and deal with it:
//  - coins, jetpacks and props are touched (the hero's smasher breaks a prop by touch);
//  - a pedestrian is rammed with the snout until it drops; one that fights the hero comes first;
//  - a car is met head on: the bot predicts the car's drive along its path points, walks to the
//    first point it can reach before the car, faces it and swings as it comes close.
// A prey the hero could not get to is left alone for a while. With no prey in sight the hero
// roams to a random place of the navigation mesh nearby, so the spawners round it fill the
// streets again.
class HuntPlan final : public BotPlan {
public:
    // Pedestrians are picked on only while the hero has more than `fightAboveHealth` life (one
    // fighting the hero is fought whatever its life): a fight costs about 2. A hunt that keeps
    // life back meets cars only while a badly timed meeting (3) would not end the hero.
    explicit HuntPlan(unsigned prey, float fightAboveHealth = 0.0f, PreyValues values = {})
        : prey_(prey), fightAboveHealth_(fightAboveHealth), values_(values) {}

    void Think(BotSenses& senses, BotIntent& intent) override;
    void Stuck(BotSenses& senses) override;

    // Life the score hunts keep back: no new fights with pedestrians below it (cars, which
    // hardly ever hurt, are met on).
    static constexpr float kSpareLife = 10.0f;
    // The hero's walking speed the estimates assume, m/s.
    static constexpr float kHeroSpeed = 3.0f;

private:
    enum class Kind { None, Car, Pedestrian, Item, Prop };
    struct Target {
        Kind kind = Kind::None;
        engine::Ref<Car> car;
        engine::Ref<Human> human;
        engine::Ref<InterractibleItem> item;
        engine::Ref<Destructible> prop;
        float rate = 0.0f;  // points per second, as estimated when picked
        const engine::Object* Identity() const;
        engine::Vector3 Position() const;
    };

    bool Alive(const Target& t) const;
    void Choose(BotSenses& senses);
    void Consider(BotSenses& senses, Target candidate, float seconds, float points, Target& best);
    // When the hero can first stand in `car`'s way, and where; nullopt when not within the
    // prediction's horizon.
    struct Meeting {
        float seconds = 0.0f;
        engine::Vector3 at{0.0f};
    };
    std::optional<Meeting> Intercept(const Car& car, const engine::Vector3& hero) const;

    void ChaseItem(BotSenses& senses, BotIntent& intent);
    void FightPedestrian(BotSenses& senses, BotIntent& intent);
    void MeetCar(BotSenses& senses, BotIntent& intent);
    void Roam(BotSenses& senses, BotIntent& intent);
    bool Banned(const engine::Object* o, float now) const;

    unsigned prey_;
    float fightAboveHealth_;
    PreyValues values_;
    Target target_;
    std::optional<engine::Vector3> roamTo_;
    // The fight going on: whom, its life when a ram last landed, and since when the rams have
    // not landed; a step aside when they do not.
    const Human* fought_ = nullptr;
    float foughtLife_ = 0.0f;
    float landedAt_ = 0.0f;
    engine::Vector3 sidestep_{0.0f};
    float sidestepUntil_ = -1.0f;
    float chosenAt_ = -1.0f;
    std::map<const engine::Object*, float> bannedUntil_;
};

}  // namespace vantry::bot
