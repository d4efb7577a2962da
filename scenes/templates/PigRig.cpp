#include "scenes/templates/PigRig.h"

#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Primitives.h"
#include "scenes/templates/RigParts.h"

namespace vantry::scenes {
namespace {
using engine::JointMotion;
namespace Vec3 = engine::Vec3;
using engine::Vector3;

constexpr float kBodyHeight = 0.6f;  // centre of the body above the feet
constexpr float kLegLength = 0.4f;
constexpr float kHipDrop = 0.2f;  // hips below the body's centre

// Trot: diagonal legs move together.
struct LegPlace {
    const char* name;
    Vector3 hip;
    float phase;
    float tuck;  // degrees about Right in the air: front legs reach forward, hind legs back
};
constexpr LegPlace kLegs[4] = {
    {"LegFrontLeft", {-0.16f, -kHipDrop, 0.3f}, 0.0f, -40.0f},
    {"LegFrontRight", {0.16f, -kHipDrop, 0.3f}, 0.5f, -40.0f},
    {"LegBackLeft", {-0.16f, -kHipDrop, -0.3f}, 0.5f, 40.0f},
    {"LegBackRight", {0.16f, -kHipDrop, -0.3f}, 0.0f, 40.0f},
};
}  // namespace

PigRig BuildPigRig(engine::SceneObject& root) {
    const auto pink = RigMaterial({1.0f, 0.68f, 0.72f});
    const auto darkPink = RigMaterial({0.9f, 0.5f, 0.56f});
    const auto hoof = RigMaterial({0.35f, 0.25f, 0.25f});
    const auto eye = RigMaterial({0.08f, 0.08f, 0.1f});
    PigRig rig;

    auto& animation = root.AddComponent<engine::ProceduralAnimation>();
    animation.strideLength = 1.0f;
    animation.fullStrideSpeed = 3.0f;
    animation.attackSeconds = 0.4f;
    animation.fallSeconds = 0.5f;

    engine::SceneObject& model = AddJoint(root, "Model", {0.0f, kBodyHeight, 0.0f});
    JointMotion modelMotion;
    modelMotion.joint = &model.GetTransform();
    modelMotion.bobHeight = 0.05f;
    modelMotion.deathDegrees = 90.0f;  // onto its left side
    modelMotion.deathAxis = Vec3::Forward;
    modelMotion.deathDrop = 0.3f;  // the body's radius above the ground
    animation.joints.push_back(modelMotion);

    AddPart(model, "Body", engine::Primitives::Capsule(0.3f, 1.0f), pink, Vec3::Zero,
            {90.0f, 0.0f, 0.0f});

    engine::SceneObject& head = AddJoint(model, "Head", {0.0f, 0.12f, 0.5f});
    JointMotion headMotion;
    headMotion.joint = &head.GetTransform();
    headMotion.attackThrust = 0.25f;
    headMotion.attackDegrees = 12.0f;  // a butt: the snout dips as it strikes
    headMotion.airDegrees = -10.0f;
    animation.joints.push_back(headMotion);
    AddPart(head, "Skull", engine::Primitives::Sphere(0.26f, 16, 12), pink, Vec3::Zero);
    AddPart(head, "Snout", engine::Primitives::Cylinder(0.12f, 0.12f, 16), darkPink,
            {0.0f, -0.04f, 0.26f}, {90.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        AddPart(head, side < 0 ? "EyeLeft" : "EyeRight", engine::Primitives::Sphere(0.035f, 8, 6),
                eye, {0.11f * side, 0.08f, 0.21f});
        // Ears pivot at their base; the flap hangs outwards and flops with the bounce.
        engine::SceneObject& ear =
            AddJoint(head, side < 0 ? "EarLeft" : "EarRight", {0.14f * side, 0.2f, 0.0f});
        ear.GetTransform().SetLocalRotation(engine::QuatFromEuler({-15.0f, 0.0f, -25.0f * side}));
        AddPart(ear, "Flap", engine::Primitives::Box({0.14f, 0.18f, 0.03f}), darkPink,
                {0.0f, 0.08f, 0.0f});
        JointMotion earMotion;
        earMotion.joint = &ear.GetTransform();
        earMotion.flopDegrees = -30.0f * side;  // tips fall outwards
        earMotion.flopAxis = Vec3::Forward;
        animation.joints.push_back(earMotion);
    }

    for (const LegPlace& place : kLegs) {
        engine::SceneObject& leg = AddJoint(model, place.name, place.hip);
        AddPart(leg, "Shank", engine::Primitives::Cylinder(0.075f, kLegLength - 0.06f, 10), pink,
                {0.0f, -(kLegLength - 0.06f) * 0.5f, 0.0f});
        AddPart(leg, "Hoof", engine::Primitives::Cylinder(0.08f, 0.06f, 10), hoof,
                {0.0f, -kLegLength + 0.03f, 0.0f});
        JointMotion legMotion;
        legMotion.joint = &leg.GetTransform();
        legMotion.swingDegrees = 35.0f;
        legMotion.swingPhase = place.phase;
        legMotion.airDegrees = place.tuck;
        legMotion.swimDegrees = 45.0f;
        animation.joints.push_back(legMotion);
    }

    engine::SceneObject& tail = AddJoint(model, "Tail", {0.0f, 0.1f, -0.52f});
    AddPart(tail, "Curl", engine::Primitives::Sphere(0.06f, 8, 6), darkPink, {0.0f, 0.04f, -0.03f});
    JointMotion tailMotion;
    tailMotion.joint = &tail.GetTransform();
    tailMotion.flopDegrees = 35.0f;
    tailMotion.flopAxis = Vec3::Right;
    tailMotion.swingDegrees = 15.0f;  // wags with the trot
    tailMotion.swingAxis = Vec3::Up;
    animation.joints.push_back(tailMotion);

    rig.animation = &animation;
    rig.model = &model;
    rig.head = &head;
    return rig;
}

}  // namespace vantry::scenes
