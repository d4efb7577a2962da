#include "scenes/templates/JetpackLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace vantry::scenes {

std::shared_ptr<engine::Mesh> JetpackMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        engine::MeshBuilder b;
        auto at = [](float x, float y, float z, float pitch = 90.0f) {
            // The round primitives stand along y: pitched, they lie along z.
            return glm::rotate(glm::translate(engine::Matrix4(1.0f), engine::Vector3{x, y, z}),
                               glm::radians(pitch), engine::Vector3{1.0f, 0.0f, 0.0f});
        };
        // A saddle plate on the back, the tanks lying on it along the spine.
        b.AddMesh(*engine::Primitives::Box({0.34f, 0.05f, 0.36f}),
                  glm::translate(engine::Matrix4(1.0f), engine::Vector3{0.0f, 0.025f, 0.0f}),
                  {0.22f, 0.23f, 0.26f});
        for (const float x : {-kJetpackNozzleX, kJetpackNozzleX}) {
            b.AddMesh(*engine::Primitives::Capsule(0.09f, 0.44f, 14, 3), at(x, 0.13f, 0.0f),
                      {0.78f, 0.8f, 0.84f});
            b.AddMesh(*engine::Primitives::Cylinder(0.093f, 0.06f, 14), at(x, 0.13f, 0.07f),
                      {0.85f, 0.16f, 0.12f});
            // The nozzle under the tank's back end, turned down and back, as its flame.
            b.AddMesh(*engine::Primitives::Cylinder(0.055f, 0.1f, 12),
                      at(x, 0.07f, -0.23f, 90.0f - kJetpackFlamePitch), {0.16f, 0.16f, 0.18f});
        }
        return b.Build("Jetpack");
    }();
    return mesh;
}

}  // namespace vantry::scenes
