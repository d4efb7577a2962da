#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

namespace vantry {

class GameTimeController;

// Announces an interstitial with a short count-down ("...", "..", ".", 0.9 s of real time each)
// while the game is frozen, then puts the earlier time scale back and lets the caller show the
// advert.
class AdBreakScreen : public engine::Behaviour {
public:
    static constexpr float kDotSeconds = 0.9f;

    // Scene data.
    engine::Ref<GameTimeController> timeController;  // not read
    engine::Ref<engine::SceneObject> window;
    engine::Ref<engine::Text> showAdWarningText;
    engine::Ref<engine::Text> countdownText;

    // Hides the window and localizes the texts, once.
    void Init();
    // Shows the window and counts down; `showAd` runs when the count-down ends.
    void Show(std::function<void()> showAd);

private:
    engine::Routine StartingAd(std::function<void()> showAd);
    bool init = false;
};

}  // namespace vantry
