#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace vantry::scenes {

// Makes everything drawn of its object (and its children) light up for a moment: the flash of
// a hit taken. The flash stands while the game is paused, like everything else it marks.
class HitFlash final : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.12f;

    // Lights the parts up in `color` for `seconds` of scaled time (again from the start when
    // one is showing).
    void Flash(const engine::Color& color, float seconds = kSeconds);
    bool IsFlashing() const { return left_ > 0.0f; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    void SetParts(const std::shared_ptr<engine::Material>& material);

    std::vector<engine::Ref<engine::Renderer>> parts_;
    bool partsFound_ = false;
    float left_ = 0.0f;
};

}  // namespace vantry::scenes
