#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace vantry {

class IAdNetwork;
class MobileAdNetwork;
class AdController;
class PennyloftAdManager;

}  // namespace vantry

namespace vantry::scenes {

// The advertising network's configuration, a data file of assets/: the SDK's app keys.
inline constexpr std::string_view kAdNetworkConfigAsset = "ads/network.json";

struct AdNetworkConfig {
    std::string androidAppKey;
    std::string amazonAppKey;
    std::string iosAppKey;
};

// Reads kAdNetworkConfigAsset. A missing or damaged file, or a key that is not text, is logged
// (file and field, never the key's value) and leaves that key empty: the SDK then loads nothing.
AdNetworkConfig LoadAdNetworkConfig();

// The surviving "MobileAdNetwork" object with its app keys and the consent dialog template
// (registered here when missing); when one exists already (registered, or made earlier in the
// build of `scene`) it is returned and nothing is made.
engine::Ref<MobileAdNetwork> EnsureMobileAdNetwork(engine::Scene& scene);

// The surviving "AdController" with its network: `network` (a test's scripted one), or else the
// mobile network (made here when none exists).
// When an AdController exists already (registered, or made earlier in the build of `scene`) it
// is returned as it is: one facade, one consent dialog, one start of the SDK.
engine::Ref<AdController> EnsureAdController(engine::Scene& scene,
                                             const engine::Ref<IAdNetwork>& network = nullptr);

// The web pacing manager, on the object the host page addresses (kWebAdPacingObject). Only
// web-portal builds have one; elsewhere this makes nothing and returns null.
inline constexpr const char* kWebAdPacingObject = "PennyloftAdManager";
engine::Ref<PennyloftAdManager> EnsureWebAdPacing(engine::Scene& scene);

}  // namespace vantry::scenes
