#pragma once

namespace engine {

// The size of the screen in pixels: the window's drawable size, or the null backend's chosen
// size in headless runs (1280 × 720 when nothing renders at all).
namespace Screen {
inline constexpr int kDefaultWidth = 1280;
inline constexpr int kDefaultHeight = 720;
int Width();
int Height();
}  // namespace Screen

}  // namespace engine
