#include "scenes/templates/PigRig.h"

#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"

namespace vantry::scenes {
namespace {
using engine::JointMotion;
namespace Vec3 = engine::Vec3;

// Trot: diagonal legs move together. By leg of pig::PigModel (front left, front right, back
// left, back right).
struct LegGait {
    float phase;
    float tuck;  // degrees about Right in the air: front legs reach forward, hind legs back
};
constexpr LegGait kGaits[4] = {{0.0f, -40.0f}, {0.5f, -40.0f}, {0.5f, 40.0f}, {0.0f, 40.0f}};
// How much lower the body lies in the water than the swimming feet would hold it.
constexpr float kSwimDrop = 0.12f;
}  // namespace

PigRig BuildPigRig(engine::SceneObject& root) {
    PigRig rig;
    auto& animation = root.AddComponent<engine::ProceduralAnimation>();
    animation.strideLength = 1.0f;
    animation.fullStrideSpeed = 2.0f;  // a trot; faster, it gallops
    animation.runSpeed = 4.5f;
    animation.runStrideScale = 1.5f;
    animation.attackSeconds = 0.4f;
    animation.fallSeconds = 0.5f;
    animation.hitSeconds = 0.3f;
    animation.idleCycleSeconds = 2.4f;
    animation.swimCycleSeconds = 0.7f;  // a brisk dog paddle

    rig.look = pig::BuildPigModel(root);
    const pig::PigModel& pig = rig.look;

    JointMotion modelMotion;
    modelMotion.joint = &pig.model->GetTransform();
    modelMotion.bobHeight = 0.05f;
    modelMotion.leanDegrees = 7.0f;   // nose down into a gallop
    modelMotion.flyDegrees = -12.0f;  // nose up under the jetpack's thrust
    modelMotion.idleHeight = 0.008f;
    modelMotion.hitDegrees = -14.0f;  // rears back from a blow
    modelMotion.hitThrust = -0.1f;
    modelMotion.deathDegrees = 90.0f;  // onto its left side
    modelMotion.deathAxis = Vec3::Forward;
    modelMotion.deathDrop = 0.3f;  // the body's radius above the ground
    // Swimming it lies low in the water, nose up, only its back and head out.
    modelMotion.swimDrop = kSwimDrop;
    modelMotion.swimHoldDegrees = -10.0f;
    animation.joints.push_back(modelMotion);

    JointMotion headMotion;
    headMotion.joint = &pig.head->GetTransform();
    headMotion.attackThrust = 0.25f;
    headMotion.attackDegrees = 12.0f;  // a butt: the snout dips as it strikes
    headMotion.airDegrees = -10.0f;
    headMotion.flyDegrees = -10.0f;
    headMotion.idleDegrees = 3.0f;  // a slow nod while it stands
    headMotion.hitDegrees = -18.0f;
    headMotion.swimHoldDegrees = -14.0f;  // the snout held out of the water
    animation.joints.push_back(headMotion);

    for (int side = 0; side < 2; ++side) {
        // Ears pivot at their base and flop with the bounce, tips falling outwards.
        JointMotion earMotion;
        earMotion.joint = &pig.ears[side]->GetTransform();
        earMotion.flopDegrees = side == 0 ? 30.0f : -30.0f;
        earMotion.flopAxis = Vec3::Forward;
        animation.joints.push_back(earMotion);
    }

    for (int i = 0; i < 4; ++i) {
        JointMotion legMotion;
        legMotion.joint = &pig.legs[i]->GetTransform();
        legMotion.swingDegrees = 35.0f;
        legMotion.runSwingDegrees = 15.0f;
        legMotion.flyDegrees = 35.0f;  // trailing behind in flight
        legMotion.swingPhase = kGaits[i].phase;
        legMotion.airDegrees = kGaits[i].tuck;
        legMotion.swimDegrees = 45.0f;
        legMotion.swimHoldDegrees = kGaits[i].tuck * 0.5f;  // front legs reach, hind legs kick
        animation.joints.push_back(legMotion);
    }

    JointMotion tailMotion;
    tailMotion.joint = &pig.tail->GetTransform();
    tailMotion.flopDegrees = 35.0f;
    tailMotion.flopAxis = Vec3::Right;
    tailMotion.swingDegrees = 15.0f;  // wags with the trot
    tailMotion.swingAxis = Vec3::Up;
    animation.joints.push_back(tailMotion);

    rig.animation = &animation;
    rig.model = pig.model;
    rig.head = pig.head;
    return rig;
}

}  // namespace vantry::scenes
