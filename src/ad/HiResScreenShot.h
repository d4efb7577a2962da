#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace vantry {

// The settings of a large screenshot for store pages. Holds them only; the screenshots of
// the game itself are taken by the program (F12, --screenshot).
class HiResScreenShot final : public engine::Behaviour {
public:
    // Scene data.
    std::int32_t resWidth = 1920;
    std::int32_t resHeight = 1080;
    engine::Ref<engine::Camera> targetCamera;
    bool takeHiResShot = false;
};

}  // namespace vantry
