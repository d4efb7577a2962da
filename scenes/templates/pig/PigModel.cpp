/*
 * Builds the scene tree of a pig under a given root: empty joints with skinned meshes hanging from
 * them, plus a mount holding the inactive hats. Meshes and materials come from PigLook, joint
 * places from PigParts.h. BuildPigModel enters the body, the other skinned meshes and the hat
 * anchor into one BodyShapeMirror, then sets the starting weights on the body and calls Apply.
 * RideOnBody adds a further anchor to that same mirror, so it needs a finished PigModel.
 */
#include "scenes/templates/pig/PigModel.h"

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scenes/templates/pig/BodyShapeMirror.h"
#include "scenes/templates/pig/PigHats.h"
#include "scenes/templates/pig/PigLook.h"
#include "scenes/templates/pig/PigParts.h"

namespace vantry::scenes::pig {
namespace {

using engine::SceneObject;

// Same order as Joint::kLegs and PigModel::legs: one index picks the name, the place and the slot.
constexpr const char* kLegNames[4] = {"LegFrontLeft", "LegFrontRight", "LegBackLeft",
                                      "LegBackRight"};
constexpr const char* kEarNames[2] = {"EarLeft", "EarRight"};

SceneObject& AddJoint(SceneObject& parent, const char* name, const engine::Vector3& place) {
    SceneObject& joint = parent.CreateChild(name);
    joint.GetTransform().SetLocalPosition(place);
    return joint;
}

engine::SkinnedMeshRenderer& AddMesh(SceneObject& parent, const char* name,
                                     std::shared_ptr<engine::Mesh> mesh, const PigLook& look) {
    auto& renderer = parent.CreateChild(name).AddComponent<engine::SkinnedMeshRenderer>();
    renderer.blobShadow = false;  // the pig's own BlobShadow
    renderer.sharedMesh = std::move(mesh);
    // Read through the renderer, since `mesh` has just been moved from. Head and leg meshes have a
    // second submesh, which takes the detail material in slot 1.
    if (renderer.sharedMesh->SubMeshes().size() > 1) {
        renderer.SetSharedMaterials({look.skin, look.detail});
    } else {
        renderer.SetSharedMaterial(look.skin);
    }
    return renderer;
}

// The highest vertex of `mesh`: the crown of the head, where a hat sits.
int TopVertex(const engine::Mesh& mesh) {
    int top = 0;
    for (std::size_t v = 1; v < mesh.VertexCount(); ++v) {
        if (mesh.Positions()[v].y > mesh.Positions()[static_cast<std::size_t>(top)].y)
            top = static_cast<int>(v);
    }
    return top;
}

// Linear scan, with `place` in the mesh's own space. On a tie the lowest index wins; an empty mesh
// gives 0.
int NearestVertex(const engine::Mesh& mesh, const engine::Vector3& place) {
    int nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
        const float d = glm::length(mesh.Positions()[v] - place);
        if (d < best) {
            best = d;
            nearest = static_cast<int>(v);
        }
    }
    return nearest;
}

// Where an anchor must rest (all weights 0) to be at `place` when the pig wears `weights`.
engine::Vector3 RestFor(const engine::Vector3& place, const engine::Mesh& mesh, int vertex) {
    engine::Vector3 rest = place;
    for (int s = 0; s < mesh.BlendShapeCount(); ++s) {
        // Weights are percentages, so 100 takes off the whole delta. The crown rises 0.24 with
        // Legs at 100, so a mount wanted at y 0.2 must rest at 0.2 - 0.24 = -0.04.
        rest -= mesh.GetBlendShape(s).deltaPositions[static_cast<std::size_t>(vertex)] *
                (kFirstRunWeights[static_cast<std::size_t>(s)] / 100.0f);
    }
    return rest;
}

}  // namespace

PigModel BuildPigModel(SceneObject& root) {
    const PigLook& look = PigLook::Get(engine::Engine::Current().Assets());
    PigModel pig;
    // One soft shadow under the whole pig, not one per part.
    auto& blob = root.AddComponent<engine::BlobShadow>();
    blob.size = {0.95f, 1.45f};

    SceneObject& model = AddJoint(root, "Model", Joint::kModel);
    auto& mirror = model.AddComponent<BodyShapeMirror>();
    engine::SkinnedMeshRenderer& body = AddMesh(model, "Body", look.body, look);
    mirror.body = &body;

    SceneObject& head = AddJoint(model, "Head", Joint::kHead);
    engine::SkinnedMeshRenderer& skull = AddMesh(head, "Skull", look.head, look);
    mirror.parts.emplace_back(&skull);
    for (int side = 0; side < 2; ++side) {
        SceneObject& ear = AddJoint(head, kEarNames[side], Joint::kEars[side]);
        mirror.parts.emplace_back(&AddMesh(ear, "Flap", look.ears[side], look));
        pig.ears[side] = &ear;
    }

    // Hats sit on the crown and follow it when the head's shape moves it.
    SceneObject& mount = AddJoint(head, "HatMount", Joint::kHatMount);
    // Vertex numbers are the same at every shape, so the crown found on the unshaped mesh stays
    // valid when weights change.
    const int crown = TopVertex(*look.head);
    mirror.anchors.push_back(
        {&mount.GetTransform(), &skull, crown, RestFor(Joint::kHatMount, *look.head, crown)});
    SceneObject& husks = mount.CreateChild("Husks");
    // Child h is hat h of look.hats, so kHatNames needs at least as many entries and the same
    // order.
    for (std::size_t h = 0; h < look.hats.size(); ++h) {
        SceneObject& hat = husks.CreateChild(std::string(kHatNames[h]));
        auto& renderer = hat.AddComponent<engine::MeshRenderer>();
        renderer.blobShadow = false;
        renderer.mesh = look.hats[h].mesh;
        renderer.SetSharedMaterial(look.hats[h].material);
        hat.SetActive(false);
    }

    for (int i = 0; i < 4; ++i) {
        SceneObject& leg = AddJoint(model, kLegNames[i], Joint::kLegs[i]);
        mirror.parts.emplace_back(&AddMesh(leg, "Shank", look.leg, look));
        pig.legs[i] = &leg;
    }
    SceneObject& tail = AddJoint(model, "Tail", Joint::kTail);
    mirror.parts.emplace_back(&AddMesh(tail, "Curl", look.tail, look));

    // The weights are set on the body alone. Apply comes last, when the body has its weights and
    // the parts and the hat anchor are already in the mirror's lists.
    for (int s = 0; s < kBlendShapeCount; ++s)
        body.SetBlendShapeWeight(s, kFirstRunWeights[static_cast<std::size_t>(s)]);
    mirror.Apply();

    pig.model = &model;
    pig.body = &body;
    pig.head = &head;
    pig.tail = &tail;
    pig.hatMount = &mount.GetTransform();
    pig.husks = &husks;
    pig.mirror = &mirror;
    return pig;
}

// Call this while the pig wears kFirstRunWeights: RestFor takes off those weights, not the current
// ones. On the body they amount to the 0.24 rise of Legs, so an attachment at y 0.3 rests at 0.06.
// Each call appends an anchor, so a second call for the same attachment leaves two.
void RideOnBody(const PigModel& pig, engine::Transform& attachment) {
    const engine::Mesh& mesh = *pig.body->sharedMesh;
    const engine::Vector3 place = attachment.LocalPosition();
    // Nearest at the shape the pig wears now, which is where the attachment was placed.
    const int vertex = NearestVertex(*pig.body->BakedMesh(), place);
    pig.mirror->anchors.push_back({&attachment, pig.body, vertex, RestFor(place, mesh, vertex)});
}

}  // namespace vantry::scenes::pig
