#include "engine/ads/AdSdk.h"

#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/Engine.h"

namespace engine {

AdSdk& AdSdk::Current() {
    Engine& engine = Engine::Current();
    if (auto* sdk = engine.GetSystem<AdSdk>()) return *sdk;
    return engine.AddSystem<OnScreenAdSdk>();
}

std::string MaskAppKey(std::string_view key) {
    constexpr std::size_t kShown = 4;
    constexpr std::size_t kShortest = 9;
    if (key.size() < kShortest) return std::string(key.size(), '*');
    return std::string(key.size() - kShown, '*') + std::string(key.substr(key.size() - kShown));
}

}  // namespace engine
