#pragma once

namespace engine {
class Scene;
}

namespace vantry::scenes {

// The advertising test scene: buttons to try the mobile network by hand (the SDK's test
// screen, an interstitial, a rewarded video, each with its loaded flag), the consent settings
// dialog, and the outside links (share, rate, a web address).
inline constexpr const char* kAdTestScene = "adtest";

void BuildAdTestScene(engine::Scene& scene);

}  // namespace vantry::scenes
