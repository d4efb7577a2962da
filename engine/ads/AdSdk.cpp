/*
 * Finds the running engine's advertising SDK and masks app keys for logs.
 */
#include "engine/ads/AdSdk.h"

#include "engine/core/Engine.h"

namespace engine {

AdSdk& AdSdk::Current() {
    return Engine::Current().RequireSystem<AdSdk>("advertising SDK");
}

std::string MaskAppKey(std::string_view key) {
    constexpr std::size_t kShown = 4;
    // At nine characters, the first length with a visible tail, five stay hidden.
    constexpr std::size_t kShortest = 9;
    if (key.size() < kShortest) return std::string(key.size(), '*');
    return std::string(key.size() - kShown, '*') + std::string(key.substr(key.size() - kShown));
}

}  // namespace engine
