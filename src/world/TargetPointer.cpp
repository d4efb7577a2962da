/*
 * Update counts down in unscaled time and, once the countdown ends or the held target stops being
 * wanted, runs one search. The class of the current level gives a kind, and the kind decides which
 * object type is scanned for the one nearest to the hero. The found transform and its kind are
 * stored side by side, and the later check on the target reads both, so they have to change
 * together. Without a hero, a game state or a current level, the search leaves no target and the
 * kind None.
 */
#include "world/TargetPointer.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameState.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCircle.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelFly.h"
#include "game/levels/LevelFlyTime.h"
#include "game/levels/LevelKill.h"
#include "world/Car.h"
#include "world/CoinItem.h"
#include "world/Human.h"

namespace vantry {

namespace {

// The nearest of `T` to `from` that `wanted` accepts, or null.
template <class T, class Pred>
engine::Transform* Nearest(const engine::Vector3& from, Pred&& wanted) {
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* candidate : engine::FindObjectsOfType<T>()) {
        if (!wanted(*candidate)) continue;
        engine::Transform& t = candidate->GetTransform();
        const engine::Vector3 d = t.Position() - from;
        // Squared lengths order candidates the same way as real ones: offsets (3, 0, 4) and (6, 0,
        // 0) give 25 and 36. On a tie the strict comparison below keeps the candidate listed
        // earlier.
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &t;
        }
    }
    return best;
}

}  // namespace

TargetPointer::TargetKind TargetPointer::KindFor(const Level& level) {
    // The casts also accept classes derived from these, and the first match decides.
    if (dynamic_cast<const LevelFly*>(&level) || dynamic_cast<const LevelFlyTime*>(&level))
        return TargetKind::Ring;
    if (dynamic_cast<const LevelCarDestruction*>(&level)) return TargetKind::Car;
    if (dynamic_cast<const LevelKill*>(&level)) return TargetKind::Pedestrian;
    if (dynamic_cast<const LevelCollectCoins*>(&level)) return TargetKind::Coin;
    return TargetKind::None;
}

bool TargetPointer::StillWanted() const {
    // For rings and coins this is the whole test: they stay wanted while their object is active in
    // the hierarchy.
    if (!target_ || !target_->GetSceneObject().ActiveInHierarchy()) return false;
    switch (kind_) {
        case TargetKind::Car:
            if (const auto* car = target_->GetSceneObject().GetComponent<Car>())
                return !car->destroyed;
            return false;
        case TargetKind::Pedestrian:
            if (const auto* human = target_->GetSceneObject().GetComponent<Human>())
                return !human->Dead();
            return false;
        default:
            return true;
    }
}

void TargetPointer::FindTarget() {
    // Cleared before the early return, so that losing the hero or the level cannot leave an old
    // target behind.
    target_.Reset();
    kind_ = TargetKind::None;
    if (!hero || !GameState::instance || !GameState::instance->currentLevel) return;
    kind_ = KindFor(*GameState::instance->currentLevel);
    const engine::Vector3 from = hero->Position();
    switch (kind_) {
        case TargetKind::Ring:
            // Only the next ring of the chain is active.
            target_ = Nearest<LevelCircle>(from, [](const LevelCircle&) { return true; });
            break;
        case TargetKind::Car:
            target_ = Nearest<Car>(from, [](const Car& c) { return !c.destroyed; });
            break;
        case TargetKind::Pedestrian:
            target_ = Nearest<Human>(from, [](const Human& h) { return !h.Dead(); });
            break;
        case TargetKind::Coin:
            target_ = Nearest<CoinItem>(from, [](const CoinItem&) { return true; });
            break;
        case TargetKind::None:
            break;
    }
}

void TargetPointer::Update() {
    // The countdown starts at zero, so the first Update already searches.
    untilRefresh_ -= engine::Time::UnscaledDeltaTime();
    // A target done with (wrecked, knocked out, picked up) is let go of at once.
    if (untilRefresh_ <= 0.0f || (target_ && !StillWanted())) {
        FindTarget();
        // Set afresh, not added to: with 0.25, a frame of one second costs one search, not four.
        // It restarts even when nothing was found, so an empty result is not retried every frame.
        untilRefresh_ = refreshSeconds;
    }
}

}  // namespace vantry
