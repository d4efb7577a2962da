#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace vantry::scenes::lookaround {

inline constexpr const char* kSceneName = "lookaround";

// The look-around: a block of city under a blue sky and a shadow-casting sun, the pig hero on
// the street south of the crossing, facing north, a camera that follows it, and a small
// head-up display (title, money, health bar). The hero walks, runs, jumps and attacks with
// the keyboard or a pad; Esc ends the run.
void RegisterLookAroundScene(engine::Engine& engine);
void BuildLookAroundScene(engine::Scene& scene);

}  // namespace vantry::scenes::lookaround
