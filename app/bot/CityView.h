#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace vantry {

class Car;
class Human;
class CoinItem;
class JetPackItem;
class Destructible;
class LevelCircle;
class Tutorial;

}  // namespace vantry

namespace vantry::bot {

// The actors and things of the mission's scene the bot looks at: every car, pedestrian,
// pick-up, prop and ring there is, active or not (pooled actors come and go by activation).
// The lists are taken again every couple of seconds, so objects made later (pools fill in the
// first frame) are seen too.
class CityView {
public:
    static constexpr float kRefreshSeconds = 2.0f;  // real seconds

    // Takes the lists when they are older than kRefreshSeconds, or at once when `force`.
    void Refresh(float realDeltaTime, bool force = false);

    const std::vector<engine::Ref<Car>>& Cars() const { return cars_; }
    const std::vector<engine::Ref<Human>>& Pedestrians() const { return pedestrians_; }
    const std::vector<engine::Ref<CoinItem>>& Coins() const { return coins_; }
    const std::vector<engine::Ref<JetPackItem>>& Jetpacks() const { return jetpacks_; }
    const std::vector<engine::Ref<Destructible>>& Props() const { return props_; }
    const std::vector<engine::Ref<LevelCircle>>& Rings() const { return rings_; }
    Tutorial* GetTutorial() const { return tutorial_.Get(); }

    // The ring to fly through next: the one that shows. Null when none does.
    LevelCircle* NextRing() const;

private:
    float age_ = 0.0f;
    bool taken_ = false;
    std::vector<engine::Ref<Car>> cars_;
    std::vector<engine::Ref<Human>> pedestrians_;
    std::vector<engine::Ref<CoinItem>> coins_;
    std::vector<engine::Ref<JetPackItem>> jetpacks_;
    std::vector<engine::Ref<Destructible>> props_;
    std::vector<engine::Ref<LevelCircle>> rings_;
    engine::Ref<Tutorial> tutorial_;
};

}  // namespace vantry::bot
