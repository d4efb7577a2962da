#include "bot/HuntPlan.h"

#include <algorithm>
#include <cmath>

#include "bot/BotNavigator.h"
#include "bot/CityView.h"
#include "bot/HeroView.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "world/Car.h"
#include "world/CoinItem.h"
#include "world/Destructible.h"
#include "world/Human.h"
#include "world/JetPackItem.h"
#include "world/Player.h"
#include "world/Point.h"

namespace vantry::bot {
namespace {

// Seconds between looks for a better prey.
constexpr float kChooseSeconds = 0.5f;
// A new prey must pay this much better than the one being chased to take over.
constexpr float kSwitchMargin = 1.3f;
// Prey farther than this is not worth the walk (the spawners keep the city full near the hero).
constexpr float kHorizon = 70.0f;
// Walking detours round buildings, as a factor on the straight distance.
constexpr float kDetour = 1.3f;
// A prey the hero got stuck on is left alone this long.
constexpr float kBanSeconds = 15.0f;

// Roaming: how far away the next place is looked for, and how close counts as there.
constexpr float kRoamDistance = 30.0f;
constexpr float kRoamArrive = 2.0f;
// A hunt that keeps life back meets cars only while a badly timed meeting (3 points of life)
// would not end the hero.
constexpr float kCarsAboveHealth = 4.0f;
// Seconds of a fight with a pedestrian (three rams).
constexpr float kFightSeconds = 1.5f;
// A pedestrian fighting the hero hurts it until it drops: deal with it first.
constexpr float kEnemyBonusSeconds = 4.0f;

// The snout reaches about a metre ahead of the hero; a pedestrian is rammed from closer than
// this (centre to centre), facing it within kFacingDegrees.
constexpr float kPedestrianReach = 1.45f;
constexpr float kFacingDegrees = 40.0f;
// Closer than this (centre to centre), or standing this high on it, the hero is on top of the
// pedestrian and backs off first.
constexpr float kTooClose = 0.6f;
constexpr float kStandingOn = 0.8f;
// Rams that have not hurt the pedestrian for this long are blocked; the hero steps aside.
constexpr float kNoHitSeconds = 2.0f;
constexpr float kSidestepSeconds = 0.6f;
// A car (4 m long, closing at up to 9 m/s) is swung at from this far, centre to centre: the
// swing is on when its bonnet arrives.
constexpr float kCarSwingDistance = 5.5f;
constexpr float kCarFacingDegrees = 30.0f;
// Within this distance of an oncoming car the hero turns to face it instead of walking to the
// meeting point.
constexpr float kCarFaceDistance = 9.0f;

// The prediction of a car's drive: its speed along its path points, switching to the next
// point within the car's reach distance, as Car::Move does.
constexpr float kPredictStep = 0.25f;
constexpr float kPredictHorizon = 20.0f;
constexpr float kCarReachDistance = 3.0f;
// The hero should stand in the car's way this long before it arrives.
constexpr float kMeetingLead = 0.6f;

float FacingAngle(const HeroView& hero, const engine::Vector3& at) {
    const engine::Vector3 to = FlatDirection(hero.Position(), at);
    if (to == engine::Vec3::Zero) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(hero.Facing(), to), -1.0f, 1.0f)));
}

}  // namespace

const engine::Object* HuntPlan::Target::Identity() const {
    switch (kind) {
        case Kind::Car:
            return car.Get();
        case Kind::Pedestrian:
            return human.Get();
        case Kind::Item:
            return item.Get();
        case Kind::Prop:
            return prop.Get();
        case Kind::None:
            break;
    }
    return nullptr;
}

engine::Vector3 HuntPlan::Target::Position() const {
    switch (kind) {
        case Kind::Car:
            return car->GetTransform().Position();
        case Kind::Pedestrian:
            return human->GetTransform().Position();
        case Kind::Item:
            return item->GetTransform().Position();
        case Kind::Prop:
            return prop->GetTransform().Position();
        case Kind::None:
            break;
    }
    return engine::Vec3::Zero;
}

bool HuntPlan::Alive(const Target& t) const {
    switch (t.kind) {
        case Kind::Car:
            return t.car && t.car->GetSceneObject().ActiveInHierarchy() && !t.car->destroyed;
        case Kind::Pedestrian:
            return t.human && t.human->GetSceneObject().ActiveInHierarchy() && !t.human->Dead();
        case Kind::Item:
            return t.item && t.item->GetSceneObject().ActiveInHierarchy() && !t.item->Used();
        case Kind::Prop:
            return t.prop && t.prop->GetSceneObject().ActiveInHierarchy() && !t.prop->Destroyed();
        case Kind::None:
            break;
    }
    return false;
}

bool HuntPlan::Banned(const engine::Object* o, float now) const {
    const auto it = bannedUntil_.find(o);
    return it != bannedUntil_.end() && it->second > now;
}

void HuntPlan::Consider(BotSenses& senses, Target candidate, float seconds, float points,
                        Target& best) {
    if (!Alive(candidate) || Banned(candidate.Identity(), senses.now)) return;
    candidate.rate = points / std::max(0.2f, seconds);
    if (candidate.rate > best.rate) best = candidate;
}

std::optional<HuntPlan::Meeting> HuntPlan::Intercept(const Car& car,
                                                     const engine::Vector3& hero) const {
    engine::Vector3 at = car.GetTransform().Position();
    const Point* next = car.target.Get();
    for (float t = 0.0f; t <= kPredictHorizon; t += kPredictStep) {
        const float walk = FlatDistance(hero, at) * kDetour / kHeroSpeed;
        if (walk + kMeetingLead <= t) return Meeting{t, at};
        if (!next) break;
        const engine::Vector3 goal = next->GetTransform().Position();
        if (FlatDistance(at, goal) <= kCarReachDistance) {
            next = next->nextPoint.Get();
            continue;
        }
        at += FlatDirection(at, goal) * (car.speed * kPredictStep);
    }
    return std::nullopt;
}

void HuntPlan::Choose(BotSenses& senses) {
    chosenAt_ = senses.now;
    const engine::Vector3 hero = senses.hero.Position();
    const CityView& city = senses.city;
    const Player* player = &senses.hero.GetPlayer();
    Target best;
    auto walkSeconds = [&](const engine::Vector3& at) {
        return FlatDistance(hero, at) * kDetour / kHeroSpeed;
    };
    auto near = [&](const engine::Vector3& at) { return FlatDistance(hero, at) < kHorizon; };

    const bool fit = senses.hero.Health() > fightAboveHealth_;
    if (prey_ & Prey::kPedestrians) {
        for (const auto& h : city.Pedestrians()) {
            if (!h || !near(h->GetTransform().Position())) continue;
            const bool enemy = h->enemy.Get() == static_cast<const IDamagable*>(player);
            if (!fit && !enemy) continue;
            Target t;
            t.kind = Kind::Pedestrian;
            t.human = h;
            float seconds = walkSeconds(h->GetTransform().Position()) + kFightSeconds;
            if (enemy) seconds -= kEnemyBonusSeconds;
            Consider(senses, t, seconds, values_.pedestrian, best);
        }
    }
    if (prey_ & Prey::kCoins) {
        for (const auto& c : city.Coins()) {
            if (!c || !near(c->GetTransform().Position())) continue;
            Target t;
            t.kind = Kind::Item;
            t.item = c.Get();
            Consider(senses, t, walkSeconds(c->GetTransform().Position()), values_.coin, best);
        }
    }
    if (prey_ & Prey::kJetpacks) {
        for (const auto& j : city.Jetpacks()) {
            if (!j || !near(j->GetTransform().Position())) continue;
            Target t;
            t.kind = Kind::Item;
            t.item = j.Get();
            Consider(senses, t, walkSeconds(j->GetTransform().Position()), values_.jetpack, best);
        }
    }
    if (prey_ & Prey::kProps) {
        for (const auto& p : city.Props()) {
            if (!p || !near(p->GetTransform().Position())) continue;
            Target t;
            t.kind = Kind::Prop;
            t.prop = p;
            Consider(senses, t, walkSeconds(p->GetTransform().Position()), values_.prop, best);
        }
    }
    const float carsAboveHealth = std::min(kCarsAboveHealth, fightAboveHealth_);
    if ((prey_ & Prey::kCars) && senses.hero.Health() > carsAboveHealth) {
        for (const auto& c : city.Cars()) {
            if (!c || !near(c->GetTransform().Position())) continue;
            Target t;
            t.kind = Kind::Car;
            t.car = c;
            if (!Alive(t)) continue;
            if (const auto meeting = Intercept(*c, hero)) {
                Consider(senses, t, meeting->seconds + kMeetingLead, values_.car, best);
            }
        }
    }
    if (best.kind == Kind::None) return;
    const bool keep = Alive(target_) && best.Identity() != target_.Identity() &&
                      best.rate < target_.rate * kSwitchMargin;
    if (keep) return;
    if (best.Identity() != target_.Identity()) senses.navigator.Reset();
    target_ = best;
}

void HuntPlan::Stuck(BotSenses& senses) {
    roamTo_.reset();
    if (const engine::Object* o = target_.Identity()) bannedUntil_[o] = senses.now + kBanSeconds;
    target_ = {};
    senses.navigator.Reset();
}

void HuntPlan::Think(BotSenses& senses, BotIntent& intent) {
    if (!Alive(target_) || senses.now - chosenAt_ >= kChooseSeconds || senses.now < chosenAt_) {
        if (!Alive(target_)) target_ = {};
        Choose(senses);
    }
    switch (target_.kind) {
        case Kind::Item:
        case Kind::Prop:
            ChaseItem(senses, intent);
            break;
        case Kind::Pedestrian:
            FightPedestrian(senses, intent);
            break;
        case Kind::Car:
            MeetCar(senses, intent);
            break;
        case Kind::None:
            Roam(senses, intent);
            return;
    }
    roamTo_.reset();
}

void HuntPlan::Roam(BotSenses& senses, BotIntent& intent) {
    const engine::Vector3 hero = senses.hero.Position();
    if (roamTo_ && FlatDistance(hero, *roamTo_) < kRoamArrive) roamTo_.reset();
    if (!roamTo_) {
        const engine::NavMesh* mesh = engine::NavMesh::Active();
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        const float a = angle(senses.random);
        const engine::Vector3 wish =
            hero + kRoamDistance * engine::Vector3{std::sin(a), 0.0f, std::cos(a)};
        engine::NavMeshHit hit;
        if (mesh && mesh->SamplePosition(wish, kRoamDistance * 0.5f, hit)) {
            roamTo_ = hit.position;
        } else {
            roamTo_ = wish;
        }
        senses.navigator.Reset();
    }
    intent.move = senses.navigator.Steer(hero, *roamTo_, senses.now, kRoamArrive * 0.5f);
    intent.travelling = true;
    if (!senses.navigator.Reachable()) roamTo_.reset();
}

void HuntPlan::ChaseItem(BotSenses& senses, BotIntent& intent) {
    const engine::Vector3 at = target_.Position();
    intent.move = senses.navigator.Steer(senses.hero.Position(), at, senses.now, 0.0f);
    intent.travelling = true;
    if (!senses.navigator.Reachable()) Stuck(senses);
}

void HuntPlan::FightPedestrian(BotSenses& senses, BotIntent& intent) {
    const HeroView& hero = senses.hero;
    const engine::Vector3 at = target_.Position();
    const float distance = FlatDistance(hero.Position(), at);
    const float life = target_.human->currHealth;
    // The wait for a ram to land runs while the pedestrian is within reach.
    if (target_.human.Get() != fought_ || life != foughtLife_ || distance > kPedestrianReach) {
        fought_ = target_.human.Get();
        foughtLife_ = life;
        landedAt_ = senses.now;
    }
    if (senses.now < sidestepUntil_) {
        intent.move = sidestep_;
        return;
    }
    if (distance <= kPedestrianReach && senses.now - landedAt_ > kNoHitSeconds) {
        // Rams that land nowhere: something stands between (a broken crate). Step round it.
        const engine::Vector3 toward = FlatDirection(hero.Position(), at);
        const engine::Vector3 side = glm::cross(engine::Vec3::Up, toward);
        sidestep_ = (senses.random() & 1u) ? side : -side;
        sidestepUntil_ = senses.now + kSidestepSeconds;
        landedAt_ = senses.now;
        intent.move = sidestep_;
        return;
    }
    if (distance > kPedestrianReach) {
        intent.move = senses.navigator.Steer(hero.Position(), at, senses.now, 0.0f);
        intent.travelling = distance > 2.5f * kPedestrianReach;
        if (!senses.navigator.Reachable()) Stuck(senses);
        return;
    }
    if (distance < kTooClose || hero.Position().y > at.y + kStandingOn) {
        // On top of it or against its middle, the snout misses: step back off it.
        engine::Vector3 away = FlatDirection(at, hero.Position());
        if (away == engine::Vec3::Zero) away = -hero.Facing();
        intent.move = away;
        return;
    }
    // Close: keep facing it (a push into its body holds the hero there) and ram.
    intent.move = FlatDirection(hero.Position(), at);
    intent.attack = FacingAngle(hero, at) <= kFacingDegrees;
}

void HuntPlan::MeetCar(BotSenses& senses, BotIntent& intent) {
    const HeroView& hero = senses.hero;
    const Car& car = *target_.car;
    const engine::Vector3 carAt = car.GetTransform().Position();
    const float distance = FlatDistance(hero.Position(), carAt);
    const engine::Vector3 carHeading = Flat(car.GetTransform().Forward());
    const bool oncoming = glm::dot(FlatDirection(engine::Vec3::Zero, carHeading),
                                   FlatDirection(carAt, hero.Position())) > 0.5f;
    if (distance <= kCarFaceDistance && oncoming) {
        intent.dodgeCars = false;
        intent.move = FlatDirection(hero.Position(), carAt);
        intent.attack =
            distance <= kCarSwingDistance && FacingAngle(hero, carAt) <= kCarFacingDegrees;
        return;
    }
    const auto meeting = Intercept(car, hero.Position());
    if (!meeting) {
        target_ = {};
        return;
    }
    intent.move = senses.navigator.Steer(hero.Position(), meeting->at, senses.now, 0.5f);
    intent.travelling = intent.move != engine::Vec3::Zero;
    if (intent.move == engine::Vec3::Zero) {
        // Early at the meeting point: face the car as it comes.
        intent.move = FlatDirection(hero.Position(), carAt) * 0.2f;
    }
}

}  // namespace vantry::bot
