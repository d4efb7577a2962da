#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace vantry::scenes {

// Registers every scene and object template of the build with `engine`.
void RegisterAll(engine::Engine& engine);

// The scene a plain start opens.
std::string StartSceneName();

}  // namespace vantry::scenes
