#include <array>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui_gl/UiGlTest.h"
#include "scenes/ui/UiKit.h"

namespace vantry::test {
namespace {

using engine::Color;
using engine::PixelImage;
using engine::SelectionState;

// The button spans x 540..740, y 324..396 (the screen's centre is 640, 360).
constexpr int kLeft = 540, kBottom = 324, kWidth = 200, kHeight = 72;

// The mean difference, per pixel and channel, of two pictures over the button's rect.
float Difference(const PixelImage& a, const PixelImage& b) {
    float sum = 0.0f;
    for (int y = kBottom; y < kBottom + kHeight; ++y) {
        for (int x = kLeft; x < kLeft + kWidth; ++x) {
            const Color p = a.At(x, y);
            const Color q = b.At(x, y);
            sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
        }
    }
    return sum / (3.0f * kWidth * kHeight);
}

// The game's button drawn by the real renderer on a window's panel.
using ButtonLookTest = UiGlTest;

TEST_F(ButtonLookTest, NormalHoveredPressedAndDisabledButtonsEachLookDifferent) {
    engine::SceneObject& canvas = MakeCanvas().GetSceneObject();
    scenes::ui::MakeWindowPanel(canvas, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {600, 300},
                                Color::White());
    engine::Button& button = scenes::ui::MakeButton(canvas, "Play", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                    {kWidth, kHeight}, "Play");
    engine::EventSystem& events = engine::EventSystem::Current();
    auto hover = [&](std::optional<engine::Vector2> at) {
        events.PointerHover(at);
        events.UpdateHover();
    };

    std::array<PixelImage, 4> looks;
    looks[0] = Capture();
    ASSERT_EQ(button.CurrentState(), SelectionState::Normal);
    hover(engine::Vector2{640, 360});
    ASSERT_EQ(button.CurrentState(), SelectionState::Highlighted);
    looks[1] = Capture();
    events.PointerDown(0, {640, 360});
    ASSERT_EQ(button.CurrentState(), SelectionState::Pressed);
    looks[2] = Capture();
    events.PointerUp(0, {640, 360});
    hover(std::nullopt);
    button.SetInteractable(false);
    ASSERT_EQ(button.CurrentState(), SelectionState::Disabled);
    looks[3] = Capture();
    const char* names[] = {"normal", "hovered", "pressed", "disabled"};
    for (int i = 0; i < 4; ++i)
        Keep(looks[i], std::string("button_") + names[i]);

    // Any two states apart by more than a faint tint: 3% on average over the button.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GT(Difference(looks[i], looks[j]), 0.03f) << names[i] << " / " << names[j];
    }
    // A golden face with rounded corners: the very corner shows the panel's white.
    const Color corner = looks[0].At(kLeft, kBottom + kHeight - 1);
    const Color face = looks[0].At(kLeft + 20, kBottom + 30);
    EXPECT_GT(corner.b, 0.8f) << "the corner is not the panel";
    EXPECT_TRUE(face.r > 0.6f && face.b < 0.4f) << face.r << " " << face.g << " " << face.b;
    // And back as it was.
    button.SetInteractable(true);
    EXPECT_LT(Difference(Capture(), looks[0]), 0.005f);
}

}  // namespace
}  // namespace vantry::test
