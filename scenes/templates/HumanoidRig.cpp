#include "scenes/templates/HumanoidRig.h"

#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Primitives.h"
#include "scenes/templates/RigParts.h"

namespace vantry::scenes {
namespace {
using engine::JointMotion;
namespace Vec3 = engine::Vec3;

constexpr float kHipHeight = 0.95f;
constexpr float kLegLength = 0.9f;
constexpr float kArmLength = 0.62f;
constexpr float kLimbWidth = 0.13f;

constexpr std::uint32_t Bit(int variant) {
    return 1u << variant;
}
}  // namespace

HumanoidLook MakeHumanoidLook(const engine::Color& shirt, const engine::Color& trousers,
                              const engine::Color& skin) {
    HumanoidLook look;
    look.torso = engine::Primitives::Box({0.44f, 0.6f, 0.24f});
    look.head = engine::Primitives::Box({0.24f, 0.27f, 0.24f});
    // One limb mesh, scaled per limb, keeps every copy on the same instanced draw.
    look.limb = engine::Primitives::Box({1.0f, 1.0f, 1.0f});
    look.shirt = RigMaterial(shirt);
    look.trousers = RigMaterial(trousers);
    look.skin = RigMaterial(skin);
    return look;
}

engine::ProceduralAnimation& BuildHumanoidRig(engine::SceneObject& root, const HumanoidLook& look) {
    auto& animation = root.AddComponent<engine::ProceduralAnimation>();
    animation.strideLength = 1.4f;
    animation.fullStrideSpeed = 3.0f;
    animation.attackSeconds = 0.5f;
    animation.fallSeconds = 0.7f;

    // Falls backwards about the feet and comes to rest on its back.
    engine::SceneObject& model = AddJoint(root, "Model", Vec3::Zero);
    JointMotion modelMotion;
    modelMotion.joint = &model.GetTransform();
    modelMotion.deathDegrees = -90.0f;
    modelMotion.deathAxis = Vec3::Right;
    modelMotion.deathDrop = -0.12f;  // half the torso's depth, so the back lies on the ground
    animation.joints.push_back(modelMotion);

    engine::SceneObject& hips = AddJoint(model, "Hips", {0.0f, kHipHeight, 0.0f});
    JointMotion hipsMotion;
    hipsMotion.joint = &hips.GetTransform();
    hipsMotion.bobHeight = 0.04f;
    animation.joints.push_back(hipsMotion);
    AddPart(hips, "Torso", look.torso, look.shirt, {0.0f, 0.3f, 0.0f});
    AddPart(hips, "Head", look.head, look.skin, {0.0f, 0.76f, 0.0f});

    struct Limb {
        const char* name;
        engine::SceneObject* parent;
        engine::Vector3 pivot;
        float length;
        float phase;
        std::shared_ptr<engine::Material> material;
        float strikeDegrees;  // about Right: negative lifts the limb forwards
        std::uint32_t variants;
    };
    const Limb limbs[4] = {
        {"LegLeft", &model, {-0.11f, kHipHeight, 0.0f}, kLegLength, 0.0f, look.trousers, 0.0f, 0},
        {"LegRight",
         &model,
         {0.11f, kHipHeight, 0.0f},
         kLegLength,
         0.5f,
         look.trousers,
         -75.0f,
         Bit(HumanoidAttack::Kick)},
        // Arms swing against the leg on their side.
        {"ArmLeft",
         &hips,
         {-0.3f, 0.58f, 0.0f},
         kArmLength,
         0.5f,
         look.shirt,
         -90.0f,
         Bit(HumanoidAttack::LeftPunch) | Bit(HumanoidAttack::BothFists)},
        {"ArmRight",
         &hips,
         {0.3f, 0.58f, 0.0f},
         kArmLength,
         0.0f,
         look.shirt,
         -90.0f,
         Bit(HumanoidAttack::RightPunch) | Bit(HumanoidAttack::BothFists)},
    };
    for (const Limb& limb : limbs) {
        engine::SceneObject& joint = AddJoint(*limb.parent, limb.name, limb.pivot);
        engine::SceneObject& part =
            AddPart(joint, "Segment", look.limb, limb.material, {0.0f, -limb.length * 0.5f, 0.0f});
        part.GetTransform().SetLocalScale({kLimbWidth, limb.length, kLimbWidth});
        JointMotion motion;
        motion.joint = &joint.GetTransform();
        motion.swingDegrees = 30.0f;
        motion.swingPhase = limb.phase;
        motion.swimDegrees = 50.0f;
        motion.attackDegrees = limb.strikeDegrees;
        motion.attackVariants = limb.variants;
        animation.joints.push_back(motion);
    }
    return animation;
}

}  // namespace vantry::scenes
