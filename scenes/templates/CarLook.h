#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace vantry::scenes {

// The traffic car's drawn parts, made once and shared by every car (instanced draws): one body
// mesh per paint (its colours in the vertices: paint, glass, bumpers, trim), the lamps, and a
// wheel. The car is 1.8 m wide and 4 m long, facing +Z, its wheels on the ground at its origin.
struct CarLook {
    std::vector<std::shared_ptr<engine::Mesh>> bodies;  // one per paint
    std::shared_ptr<engine::Mesh> wreck;                // the same body charred, whatever its paint
    std::shared_ptr<engine::Mesh> lamps;                // headlamps and tail lamps, drawn glowing
    std::shared_ptr<engine::Mesh> wheel;                // its axle along x, centred on the hub
    std::shared_ptr<engine::Material> paint;            // vertex colours, lit
    std::shared_ptr<engine::Material> glow;             // the lamps
    std::shared_ptr<engine::Material> rubber;           // the wheels (vertex colours)
    static constexpr float kWheelRadius = 0.34f;
    static constexpr float kWheelBase = 1.3f;  // the axles from the middle
    static constexpr float kTrack = 0.82f;     // the wheels from the middle
};
const CarLook& SharedCarLook();

// Builds a car's parts under `root`, in the paint `paint` (an index into the bodies, wrapped),
// and adds the CarWheels that turns them.
void BuildCarModel(engine::SceneObject& root, std::size_t paint);

// Turns a car's wheels by how far it moves along its forward each frame, the right way round
// for forwards and backwards, and steers the front ones into the curve it drives (the angle that
// turns a car of its wheelbase by as much, eased); a wreck is charred (its own body mesh) with its
// lamps out.
class CarWheels final : public engine::Behaviour {
public:
    // Scene data.
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::MeshRenderer> body;
    std::size_t paint = 0;  // its index into the bodies
    engine::Ref<engine::Renderer> lamps;

    // Degrees the wheels have turned.
    float Turned() const { return turned_; }
    // Degrees the front wheels are steered, positive to the car's right.
    float Steered() const { return steered_; }
    static constexpr float kMaxSteer = 35.0f;
    // Shows the car as a charred wreck (or whole again).
    void SetWrecked(bool wrecked);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Vector3 last_{0.0f};
    engine::Vector3 lastForward_{0.0f, 0.0f, 1.0f};
    float turned_ = 0.0f;
    float steered_ = 0.0f;
    bool wrecked_ = false;
};

}  // namespace vantry::scenes
