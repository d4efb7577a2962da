#pragma once

namespace engine {
class Button;
}

namespace vantry::test {

// A press and release at the centre of `button` through the running engine's pointer dispatch,
// as a player's tap: it reaches the button only when nothing lies over it. The layout is brought
// up to date first; no frame is stepped. (The whole-game harness clicks through SDL instead.)
void ClickButton(const engine::Button& button, int pointer = 0);

}  // namespace vantry::test
