#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderSystem;

enum class LightShadows { None, Hard };

// A directional light (the sun): parallel rays along its object's forward. The renderer uses
// the brightest enabled one.
class Light final : public Behaviour {
public:
    ~Light() override;
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    Color color = Color::White();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Hard;

    // The way the light travels, in world space.
    Vector3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    RenderSystem* registry_ = nullptr;
};

}  // namespace engine
