#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry {

// The text size line of the settings screen: the arrows step through Normal, Large and Larger,
// wrapping around both ways, store the size under "textSize" (0, 1, 2) and apply it to every
// text of the interface at once (UiSystem::SetTextScale).
class TextSizeSettings : public engine::Behaviour {
public:
    static constexpr const char* kSizeKey = "textSize";
    static constexpr int kSizeCount = 3;

    // Scene data.
    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Text> textCurrentSize;

    // "textSize"; Normal (0) when absent, and when it holds no size (logged).
    static int StoredSize();
    // How many times its font size a text is drawn at `size` (at most).
    static float ScaleOf(int size);
    // Wraps `size` into the list, stores, applies and shows it.
    void SetSize(int size);
    // Applies the stored size. The game calls it at start in every mode (the menu, --mission,
    // --scene), before any scene, and after clearing the stored data. Stores nothing.
    static void ApplyStored();

protected:
    void Start() override;

private:
    void ShowSize(int size);
};

}  // namespace vantry
