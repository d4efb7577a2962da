#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry {

// The graphics quality line of the settings screen: the arrows step through the engine's
// quality levels, wrapping around both ways, and store the applied level under "indQual".
class GraphicSettingsController : public engine::Behaviour {
public:
    static constexpr const char* kQualityKey = "indQual";

    // Scene data.
    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Text> textCurrentQuailty;
    std::vector<std::string> namesQualitySettings;  // filled before the first frame

    // "indQual"; the engine's current level when nothing is stored.
    int IndexCurrentQuality() const;
    void SetIndexCurrentQuality(int index);

    // Wraps `index` into the list (too large → 0, negative → the last), applies and shows it.
    int SetQualityLevel(int index);
    // The same without the screen: wraps, applies and returns the level applied.
    static int ApplyQualityLevel(int index);
    // Applies the stored level, or the engine's default level when none is stored. The game
    // calls it at start in every mode (the menu, --mission, --scene), before any scene, and
    // after clearing the stored data. Stores nothing.
    static void ApplyStored();
    void SetCurrentQualityText(int index);

protected:
    void Start() override;
};

}  // namespace vantry
