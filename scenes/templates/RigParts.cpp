/*
 * Makes the pieces a rig is put together from: materials, bare joints and drawn parts. Parts are
 * hung under joints, so turning a joint carries along whatever was added below it.
 */
#include "scenes/templates/RigParts.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace vantry::scenes {

// Each call makes a new material; sharing it is up to the caller, who keeps the pointer and passes
// it to several AddPart calls.
std::shared_ptr<engine::Material> RigMaterial(const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(engine::Shaders::Lit);
    material->SetColor(color);
    return material;
}

engine::SceneObject& AddJoint(engine::SceneObject& parent, std::string name,
                              const engine::Vector3& localPosition) {
    engine::SceneObject& joint = parent.CreateChild(std::move(name));
    joint.GetTransform().SetLocalPosition(localPosition);
    return joint;
}

engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name,
                             std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material,
                             const engine::Vector3& localPosition,
                             const engine::Vector3& localEulerDegrees) {
    engine::SceneObject& part = parent.CreateChild(std::move(name));
    part.GetTransform().SetLocalPosition(localPosition);
    // The rotation turns the part about its own origin, so localPosition stays where that origin
    // sits under the parent.
    part.GetTransform().SetLocalRotation(engine::QuatFromEuler(localEulerDegrees));
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    renderer.blobShadow = false;  // the creature's BlobShadow lies under the whole of it
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return part;
}

}  // namespace vantry::scenes
