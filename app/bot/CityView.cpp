/*
 * Keeps lists of the scene's objects for the plans to read, so that the scene is not searched on
 * each frame. The references can outlive their objects between refreshes, so readers must test
 * each one for null and for being active.
 */
#include "bot/CityView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/Tutorial.h"
#include "game/levels/LevelCircle.h"
#include "world/Car.h"
#include "world/CoinItem.h"
#include "world/Destructible.h"
#include "world/Human.h"
#include "world/JetPackItem.h"

namespace vantry::bot {
namespace {
template <class T>
void TakeAll(std::vector<engine::Ref<T>>& out) {
    out.clear();
    for (T* t : engine::FindObjectsOfType<T>(true))
        out.emplace_back(t);
}
}  // namespace

void CityView::Refresh(float realDeltaTime, bool force) {
    age_ += realDeltaTime;
    // The first call takes the lists whatever their age. With calls 0.5 s apart, the fourth after
    // a refresh reaches 2.0 and takes them again.
    if (taken_ && !force && age_ < kRefreshSeconds) return;
    age_ = 0.0f;
    taken_ = true;
    TakeAll(cars_);
    TakeAll(pedestrians_);
    TakeAll(coins_);
    TakeAll(jetpacks_);
    TakeAll(props_);
    TakeAll(rings_);
    tutorial_ = engine::FindObjectOfType<Tutorial>(true);
}

LevelCircle* CityView::NextRing() const {
    for (const auto& ring : rings_) {
        if (ring && ring->GetSceneObject().ActiveInHierarchy()) return ring.Get();
    }
    return nullptr;
}

}  // namespace vantry::bot
