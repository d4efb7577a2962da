/*
 * Tests how animator parameters become joint poses on box-built people and pigs. A test builds a
 * rig, sets floats, flags or triggers on its Animator, steps whole frames, and then measures joint
 * angles or reads the rig's own progress values. Angles are signed: about Right, a negative angle
 * swings a hanging limb forward and tips an upright body backwards, and the checks lean on that
 * sign throughout. Frame counts assume 60 frames to a second unless a test passes its own step.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/AnimParams.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "scenes/templates/HumanoidRig.h"
#include "scenes/templates/PigRig.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

using engine::AnimParams::Attack;
using engine::AnimParams::Dead;
using engine::AnimParams::Death;
using engine::AnimParams::InAir;
using engine::AnimParams::Jump;
using engine::AnimParams::RandAttack;
using engine::AnimParams::Speed;

// Signed angle in degrees of a joint's local rotation about one of its own rest axes (the rest
// rotations of these joints are identity).
float AngleAbout(const engine::Transform& t, const engine::Vector3& axis) {
    const engine::Quaternion q = t.LocalRotation();
    // A rotation by a about a unit axis stores axis × sin(a/2) and cos(a/2). The dot product keeps
    // the share about this axis, and atan2 gives the half angle with its sign: at 90° both are
    // 0.707, atan2 gives 45° and the result is 90.
    const float s = glm::dot(engine::Vector3(q.x, q.y, q.z), axis);
    return glm::degrees(2.0f * std::atan2(s, q.w));
}

class ProceduralAnimationTest : public EngineTest {
protected:
    // A person of boxes with an Animator on its root.
    engine::SceneObject& MakePerson(const std::string& name = "Person") {
        engine::BuildScope build;
        engine::SceneObject& root = ActiveScene().CreateObject(name);
        // Repoints the fixture's animator and rig at the new person. A test with two people must
        // save the first one's before it makes the second.
        animator = &root.AddComponent<engine::Animator>();
        rig = &scenes::BuildHumanoidRig(root, look);
        return root;
    }
    // Follows child names separated by slashes, down from the root. A missing step throws with the
    // whole path, so a renamed joint fails its test by name instead of through a null pointer. An
    // empty path gives the root itself.
    engine::Transform& Joint(const engine::SceneObject& root, std::string_view path) {
        const engine::SceneObject* o = &root;
        std::size_t start = 0;
        while (start < path.size()) {
            // The last name has no slash after it, so find returns npos and min cuts that to the
            // path's length. For "Model/Hips" the end is 5 and then 10, and start becomes 11,
            // which ends the loop.
            const std::size_t end = std::min(path.find('/', start), path.size());
            o = o->FindChild(path.substr(start, end - start));
            if (!o) throw std::runtime_error("no joint " + std::string(path));
            start = end + 1;
        }
        return const_cast<engine::SceneObject*>(o)->GetTransform();
    }
    // The largest absolute angle about `axis` over `frames`.
    float Peak(const engine::Transform& t, const engine::Vector3& axis, int frames,
               float dt = kFrame) {
        // Measuring steps the engine, so everything else in the scene moves on too. Two calls in a
        // row cover different frames; joints that must be compared within the same frames need one
        // loop of their own.
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, dt);
            peak = std::max(peak, std::abs(AngleAbout(t, axis)));
        }
        return peak;
    }

    scenes::HumanoidLook look = scenes::MakeHumanoidLook({0.2f, 0.4f, 0.9f}, {0.2f, 0.2f, 0.3f});
    // Both belong to the object built last. The tests that build a pig set animator themselves and
    // leave rig alone, so rig is then null or still that of an earlier person.
    engine::Animator* animator = nullptr;
    engine::ProceduralAnimation* rig = nullptr;
};

TEST_F(ProceduralAnimationTest, LimbsSwingWithTheSpeedInOppositePairsAndRestWhenIdle) {
    engine::SceneObject& person = MakePerson();
    engine::Transform& legL = Joint(person, "Model/LegLeft");
    engine::Transform& legR = Joint(person, "Model/LegRight");
    engine::Transform& armL = Joint(person, "Model/Hips/ArmLeft");
    StepFrames(2);
    EXPECT_NEAR(AngleAbout(legL, engine::Vec3::Right), 0.0f, 1e-4f);

    struct Case {
        float speed;
        float peak;  // a walk's swing grows to 28° at 1.5 m/s; a run's to 44° at 3 m/s
    };
    // The peaks follow two straight lines: 0.75 is half of 1.5, so 14 of 28; 2.25 is halfway from
    // 1.5 to 3, so (28 + 44) / 2 = 36; beyond 3 the swing stays at 44.
    for (const Case c : {Case{0.75f, 14.0f}, Case{1.5f, 28.0f}, Case{2.25f, 36.0f},
                         Case{3.0f, 44.0f}, Case{6.0f, 44.0f}}) {
        animator->SetFloat(Speed, c.speed);
        StepFrames(60);  // blend in
        float peak = 0.0f;
        for (int i = 0; i < 90; ++i) {
            StepFrames(1);
            const float l = AngleAbout(legL, engine::Vec3::Right);
            // Checked in each frame, not just at the peaks: the left leg mirrors both the right
            // leg and the left arm, so an arm swings together with the leg of the other side.
            EXPECT_NEAR(l, -AngleAbout(legR, engine::Vec3::Right), 1e-3f);
            EXPECT_NEAR(l, -AngleAbout(armL, engine::Vec3::Right), 1e-3f);
            peak = std::max(peak, std::abs(l));
        }
        EXPECT_NEAR(peak, c.peak, 1.0f) << c.speed << " m/s";
    }
    animator->SetFloat(Speed, 0.0f);
    StepFrames(90);
    EXPECT_LT(Peak(legL, engine::Vec3::Right, 30), 0.1f);
}

TEST_F(ProceduralAnimationTest, TheGaitIsTheSameAtTwentyAndAtAHundredFortyFourFramesASecond) {
    float cycle[2];
    float leg[2];
    const float rates[2] = {20.0f, 144.0f};
    for (int k = 0; k < 2; ++k) {
        engine::SceneObject& person = MakePerson("Person" + std::to_string(k));
        animator->SetFloat(Speed, 2.2f);
        // Both runs last 1.5 s of game time: 30 frames of 1/20 s against 216 of 1/144 s. Only the
        // step differs, so a gait that advanced per frame would end far apart.
        StepFrames(static_cast<int>(rates[k] * 1.5f), 1.0f / rates[k]);
        cycle[k] = rig->Cycle();
        leg[k] = AngleAbout(Joint(person, "Model/LegLeft"), engine::Vec3::Right);
        engine::Destroy(person);
        StepFrames(1, 1.0f / rates[k]);
    }
    EXPECT_NEAR(cycle[0], cycle[1], 0.02f);
    EXPECT_NEAR(leg[0], leg[1], 1.5f);
}

// Tells for each limb whether this variant must strike with it. False is checked as well: such a
// limb has to stay under its threshold.
struct StrikeCase {
    int variant;
    bool rightArm, leftArm, rightLeg;
};

TEST_F(ProceduralAnimationTest, AnAttackPlaysOnceWithTheLimbsOfItsVariant) {
    const StrikeCase cases[] = {
        {scenes::HumanoidAttack::RightPunch, true, false, false},
        {scenes::HumanoidAttack::LeftPunch, false, true, false},
        {scenes::HumanoidAttack::BothFists, true, true, false},
        {scenes::HumanoidAttack::Kick, false, false, true},
    };
    for (const StrikeCase& c : cases) {
        engine::SceneObject& person = MakePerson();
        StepFrames(1);
        // The variant and the trigger are both set before the next frame, so the attack starts
        // with its variant already in place.
        animator->SetInteger(RandAttack, c.variant);
        animator->SetTrigger(Attack);
        // The cast drops a part frame, and the two extra frames make up for it and let the attack
        // run out. An attack of 0.5 s would get 32 frames.
        const int frames = static_cast<int>(rig->attackSeconds * 60.0f) + 2;
        // Peaks over one attack, all measured in the same frames.
        float arm[2] = {0, 0};
        float kick = 0.0f;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            // Forward is negative about Right, so the sign is turned round: only a forward swing
            // raises the peak, and a wind-up to the rear does not count.
            arm[0] = std::max(
                arm[0], -AngleAbout(Joint(person, "Model/Hips/ArmRight"), engine::Vec3::Right));
            arm[1] = std::max(
                arm[1], -AngleAbout(Joint(person, "Model/Hips/ArmLeft"), engine::Vec3::Right));
            kick =
                std::max(kick, -AngleAbout(Joint(person, "Model/LegRight"), engine::Vec3::Right));
        }
        // Comparing two booleans tests both directions at once: a striking arm must pass 80° and a
        // resting one must not.
        EXPECT_EQ(arm[0] > 80.0f, c.rightArm) << c.variant << ": " << arm[0];
        EXPECT_EQ(arm[1] > 80.0f, c.leftArm) << c.variant << ": " << arm[1];
        EXPECT_EQ(kick > 60.0f, c.rightLeg) << c.variant << ": " << kick;
        // Progress is negative while no attack runs; a running one counts up from 0.
        EXPECT_LT(rig->AttackProgress(), 0.0f) << "the attack did not end";
        // Played once: back at rest, and no second strike.
        EXPECT_LT(Peak(Joint(person, "Model/Hips/ArmRight"), engine::Vec3::Right, 40), 0.01f);
        engine::Destroy(person);
        StepFrames(1);
    }
}

TEST_F(ProceduralAnimationTest, DeathFallsBackwardsStaysDownAndAReEnabledCopyStandsAgain) {
    engine::SceneObject& person = MakePerson();
    engine::Transform& model = Joint(person, "Model");
    // Speed stays at 3 right through the death, so the later checks show that the fall itself
    // stops the gait and straightens the legs, not a lack of speed.
    animator->SetFloat(Speed, 3.0f);
    StepFrames(30);
    animator->SetTrigger(Death);
    StepFrames(static_cast<int>(rig->fallSeconds * 60.0f) + 2);
    EXPECT_NEAR(AngleAbout(model, engine::Vec3::Right), -90.0f, 0.01f);
    // Upright is +Y; lying on its back the body points backwards.
    EXPECT_NEAR(model.TransformDirection(engine::Vec3::Up).z, -1.0f, 1e-3f);
    EXPECT_NEAR(rig->DeathProgress(), 1.0f, 1e-6f);
    // Kept to compare after two more seconds on the ground, in which the cycle may not advance at
    // all.
    const float cycle = rig->Cycle();
    StepFrames(120);
    EXPECT_NEAR(AngleAbout(model, engine::Vec3::Right), -90.0f, 0.01f);
    EXPECT_FLOAT_EQ(rig->Cycle(), cycle) << "a dead body walks on";
    EXPECT_LT(std::abs(AngleAbout(Joint(person, "Model/LegLeft"), engine::Vec3::Right)), 0.01f);

    // The pool hands the copy out again.
    person.SetActive(false);
    StepFrames(1);
    // The speed left from the run would otherwise set the returned copy running.
    animator->SetFloat(Speed, 0.0f);
    // Nothing else takes the death back: enabling the object again has to clear the progress and
    // raise the model by itself.
    person.SetActive(true);
    StepFrames(2);
    EXPECT_NEAR(AngleAbout(model, engine::Vec3::Right), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->DeathProgress(), 0.0f);
}

TEST_F(ProceduralAnimationTest, TheDeadFlagLaysThePigOnItsSideAndClearingItStandsItUp) {
    engine::SceneObject* pig = nullptr;
    scenes::PigRig parts;
    {
        engine::BuildScope build;
        pig = &ActiveScene().CreateObject("Pig");
        animator = &pig->AddComponent<engine::Animator>();
        parts = scenes::BuildPigRig(*pig);
    }
    engine::Transform& model = parts.model->GetTransform();
    // Read before any frame has run, so this is the height as built, without breathing.
    const float standing = model.LocalPosition().y;
    // Unlike the Death trigger used on the person, this is a flag: the pose holds while it is set
    // and is undone when it is cleared.
    animator->SetBool(Dead, true);
    StepFrames(60);
    EXPECT_NEAR(AngleAbout(model, engine::Vec3::Forward), 90.0f, 0.01f);
    // The body sinks by 0.3 as it rolls over. The tolerance is a hundred times finer than the one
    // for standing below, so a dead pig may not breathe.
    EXPECT_NEAR(model.LocalPosition().y, standing - 0.3f, 1e-4f);
    animator->SetBool(Dead, false);
    StepFrames(60);
    EXPECT_NEAR(AngleAbout(model, engine::Vec3::Forward), 0.0f, 0.01f);
    // Standing again, and breathing: no more than a centimetre up or down.
    EXPECT_NEAR(model.LocalPosition().y, standing, 0.01f);
}

TEST_F(ProceduralAnimationTest, PigEarsFlopWithTheTrotAndTheJumpAndLegsTuckInTheAir) {
    engine::SceneObject* pig = nullptr;
    scenes::PigRig parts;
    {
        engine::BuildScope build;
        pig = &ActiveScene().CreateObject("Pig");
        animator = &pig->AddComponent<engine::Animator>();
        parts = scenes::BuildPigRig(*pig);
    }
    engine::Transform& ear = Joint(*pig, "Model/Head/EarLeft");
    const engine::Quaternion earRest = ear.LocalRotation();
    auto earOffset = [&] {
        // The turn from the rest pose to the present one, whatever axis it is about. It has no
        // sign, and it does not need the ear to rest at identity as AngleAbout would.
        return glm::degrees(glm::angle(glm::inverse(earRest) * ear.LocalRotation()));
    };
    StepFrames(30);
    EXPECT_LT(earOffset(), 0.01f) << "ears move on a pig standing still";

    animator->SetFloat(Speed, 3.0f);
    float moving = 0.0f;
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        moving = std::max(moving, earOffset());
    }
    EXPECT_GT(moving, 5.0f);
    animator->SetFloat(Speed, 0.0f);
    // The ears get three seconds to come to rest, and half a degree may remain.
    StepFrames(180);
    EXPECT_LT(earOffset(), 0.5f) << "the ears do not settle";

    // The trigger is a single event, while the flag holds for as long as the pig is off the
    // ground. The ears are measured in the first 20 frames after the jump, the legs only once the
    // tuck has had 50 frames to settle.
    animator->SetTrigger(Jump);
    animator->SetBool(InAir, true);
    float kicked = 0.0f;
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        kicked = std::max(kicked, earOffset());
    }
    EXPECT_GT(kicked, 20.0f);
    StepFrames(30);
    // The signs differ because the legs spread: the front one reaches forward and the back one
    // stretches to the rear.
    EXPECT_LT(AngleAbout(Joint(*pig, "Model/LegFrontLeft"), engine::Vec3::Right), -35.0f);
    EXPECT_GT(AngleAbout(Joint(*pig, "Model/LegBackLeft"), engine::Vec3::Right), 35.0f);
}

TEST_F(ProceduralAnimationTest, ARunLeansTheBodyAHitFlinchesItOnceAndFlightTrailsThePigsLegs) {
    engine::SceneObject& person = MakePerson();
    engine::Transform& hips = Joint(person, "Model/Hips");
    animator->SetFloat(Speed, 3.0f);
    StepFrames(60);
    EXPECT_NEAR(rig->RunWeight(), 1.0f, 0.01f);
    // Positive about Right tips the upper body forward.
    EXPECT_NEAR(AngleAbout(hips, engine::Vec3::Right), 12.0f, 0.5f) << "leaning into the run";

    animator->SetFloat(Speed, 0.0f);
    StepFrames(90);
    EXPECT_LT(std::abs(AngleAbout(hips, engine::Vec3::Right)), 1.5f) << "only breathing";
    animator->SetTrigger(engine::AnimParams::Hit);
    float flinch = 0.0f;
    for (int i = 0; i < static_cast<int>(rig->hitSeconds * 60.0f) + 2; ++i) {
        StepFrames(1);
        // Keeps the lowest angle, as a hit throws the hips backwards, against the direction of the
        // running lean.
        flinch = std::min(flinch, AngleAbout(hips, engine::Vec3::Right));
    }
    EXPECT_LT(flinch, -15.0f) << "thrown back";
    EXPECT_LT(rig->HitProgress(), 0.0f) << "the flinch did not end";
    // Watches another half second. Breathing stays within 1.5°, whereas a repeated flinch would
    // again go below -15°.
    float after = 0.0f;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        after = std::min(after, AngleAbout(hips, engine::Vec3::Right));
    }
    EXPECT_GT(after, -1.5f) << "it flinched twice";

    engine::SceneObject* pig = nullptr;
    {
        engine::BuildScope build;
        pig = &ActiveScene().CreateObject("Pig");
        // From here animator drives the pig, while rig still belongs to the person.
        animator = &pig->AddComponent<engine::Animator>();
        scenes::BuildPigRig(*pig);
    }
    animator->SetBool(InAir, true);
    // Flying outweighs the tuck of InAir: front and back legs now both trail to the rear, where
    // the tuck alone sends the front ones forward past -35°. One leg from each end, on opposite
    // sides, stands for the four.
    animator->SetBool(engine::AnimParams::Flying, true);
    StepFrames(60);
    for (const char* leg : {"Model/LegFrontLeft", "Model/LegBackRight"})
        EXPECT_GT(AngleAbout(Joint(*pig, leg), engine::Vec3::Right), 30.0f) << leg;
}

TEST_F(ProceduralAnimationTest, ASwimmingPigLiesLowSnoutUpAndPaddlesThenStandsUpOnLand) {
    engine::SceneObject* pig = nullptr;
    {
        engine::BuildScope build;
        pig = &ActiveScene().CreateObject("Pig");
        animator = &pig->AddComponent<engine::Animator>();
        scenes::BuildPigRig(*pig);
    }
    engine::Transform& model = Joint(*pig, "Model");
    engine::Transform& head = Joint(*pig, "Model/Head");
    engine::Transform& leg = Joint(*pig, "Model/LegFrontLeft");
    StepFrames(2);
    const float standing = model.LocalPosition().y;

    animator->SetBool(engine::AnimParams::Swimming, true);
    StepFrames(30);
    EXPECT_LT(model.LocalPosition().y, standing - 0.1f) << "not low in the water";
    EXPECT_LT(AngleAbout(model, engine::Vec3::Right), -5.0f) << "nose not up";
    // The head hangs below the model in the hierarchy, so its angle comes on top of the body's:
    // together the snout points up by more than 15°.
    EXPECT_LT(AngleAbout(head, engine::Vec3::Right), -10.0f) << "snout not up";
    // Standing still in the water the legs still paddle: forward and back about their reach.
    float most = -180.0f, least = 180.0f;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        const float a = AngleAbout(leg, engine::Vec3::Right);
        most = std::max(most, a);
        least = std::min(least, a);
    }
    // The two checks separate the size of the stroke from its centre. A leg going from -55° to 15°
    // spans 70° around -20° and passes; the same span around 0° would paddle but not reach
    // forward.
    EXPECT_GT(most - least, 60.0f) << "no paddling";
    EXPECT_LT((most + least) * 0.5f, -10.0f) << "the front leg does not reach forward";

    animator->SetBool(engine::AnimParams::Swimming, false);
    StepFrames(60);
    // The 2 cm leave room for breathing.
    EXPECT_NEAR(model.LocalPosition().y, standing, 0.02f) << "still low out of the water";
    EXPECT_LT(std::abs(AngleAbout(leg, engine::Vec3::Right)), 2.0f);
}

TEST_F(ProceduralAnimationTest, AJointAddedWhileTheRigMovesKeepsTheOthersRestPoses) {
    engine::SceneObject& person = MakePerson();
    animator->SetFloat(Speed, 3.0f);
    StepFrames(40);  // mid-stride
    engine::SceneObject& hat = Joint(person, "Model/Hips").GetSceneObject().CreateChild("Hat");
    // Placed before the hat joins the rig, so that this position is the rest pose taken for it.
    hat.GetTransform().SetLocalPosition({0.0f, 0.95f, 0.0f});
    engine::JointMotion motion;
    motion.joint = &hat.GetTransform();
    motion.attackThrust = 0.1f;
    // The list grows while the rig is running, so a rest pose has to be taken for the new entry
    // alone. If all were taken afresh, the leg would settle at its angle of this moment instead of
    // 0.
    rig->joints.push_back(motion);
    animator->SetFloat(Speed, 0.0f);
    StepFrames(120);
    EXPECT_NEAR(AngleAbout(Joint(person, "Model/LegLeft"), engine::Vec3::Right), 0.0f, 0.05f)
        << "the leg took a mid-stride pose as its rest";
    // The hat's motion has only an attack thrust, and no attack runs, so it must stay exactly
    // where it was put.
    EXPECT_NEAR(hat.GetTransform().LocalPosition().y, 0.95f, 1e-5f);
}

TEST_F(ProceduralAnimationTest, NothingMovesWhileTheGameIsPaused) {
    engine::SceneObject& person = MakePerson();
    animator->SetFloat(Speed, 3.0f);
    StepFrames(20);
    engine::Transform& leg = Joint(person, "Model/LegLeft");
    const float before = AngleAbout(leg, engine::Vec3::Right);
    // Frames still step at scale 0, but no game time passes in them.
    engine::Time::SetTimeScale(0.0f);
    animator->SetTrigger(Attack);
    StepFrames(60);
    EXPECT_FLOAT_EQ(AngleAbout(leg, engine::Vec3::Right), before);
    // Exactly 0 and not negative: the attack has been taken up but has not advanced.
    EXPECT_FLOAT_EQ(rig->AttackProgress(), 0.0f) << "an attack played while paused";
    // The checks above do not stop the test when they fail, so the normal scale is put back in
    // either case.
    engine::Time::SetTimeScale(1.0f);
}

// A rig whose joints carry only what is drawn is not posed while nothing draws, and its motion
// runs on the same; once something draws it is posed like any other.
TEST_F(ProceduralAnimationTest, ARigOfOnlyDrawnJointsIsPosedOnlyWhileSomethingDraws) {
    engine::SceneObject& drawnOnly = MakePerson("DrawnOnly");
    // Saved now, because the next MakePerson points rig and animator at the second person.
    engine::ProceduralAnimation& quiet = *rig;
    engine::Animator& quietAnimator = *animator;
    quiet.onlyDrawn = true;
    engine::SceneObject& always = MakePerson("Always");
    for (engine::Animator* a : {&quietAnimator, animator}) {
        a->SetFloat(Speed, 3.0f);
        a->SetTrigger(Attack);
    }
    engine::Transform& leg = Joint(drawnOnly, "Model/LegLeft");
    // A copy of the value; leg itself is a reference and would follow the joint.
    const engine::Quaternion rest = leg.LocalRotation();
    ASSERT_FALSE(GetEngine().Draws());
    StepFrames(20);
    // Exact equality, since the joint must not have been written at all, not merely be close to
    // its rest.
    EXPECT_EQ(leg.LocalRotation(), rest) << "posed while nothing draws";
    EXPECT_GT(std::abs(AngleAbout(Joint(always, "Model/LegLeft"), engine::Vec3::Right)), 1.0f);
    // Both rigs got the same inputs for the same frames, so equal values show that the unposed one
    // kept its motion running.
    EXPECT_FLOAT_EQ(quiet.Cycle(), rig->Cycle());
    EXPECT_FLOAT_EQ(quiet.AttackProgress(), rig->AttackProgress());
    // A trigger left waiting would start the attack late, at the moment drawing begins.
    EXPECT_FALSE(quietAnimator.IsTriggerSet(Attack)) << "the trigger was not consumed";

    GetEngine().AddSystem<engine::RenderSystem>();
    ASSERT_TRUE(GetEngine().Draws());
    // One frame is enough, as the pose follows from the cycle and progress kept up to date, not
    // from earlier poses.
    StepFrames(1);
    EXPECT_EQ(leg.LocalRotation(), Joint(always, "Model/LegLeft").LocalRotation());
    EXPECT_EQ(Joint(drawnOnly, "Model/Hips").LocalPosition(),
              Joint(always, "Model/Hips").LocalPosition());
}

}  // namespace
}  // namespace vantry::test
