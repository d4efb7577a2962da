/*
 * Checks that animator parameters can be reached by name or by hash, and that a trigger stays set
 * until it is consumed or reset.
 */
#include "engine/anim/Animator.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AnimatorTest : public vantry::test::EngineTest {};

TEST_F(AnimatorTest, ParametersByNameAndByHashAreTheSame) {
    auto& a = ActiveScene().CreateObject("pig").AddComponent<Animator>();
    const int speed = Animator::StringToHash("Speed");
    EXPECT_EQ(speed, Animator::StringToHash("Speed"));
    EXPECT_NE(speed, Animator::StringToHash("speed"));
    a.SetFloat("Speed", 2.5f);
    a.SetInteger("State", 3);
    a.SetBool("Grounded", true);
    // Set by name and read by hash, so both must lead to the same value.
    EXPECT_FLOAT_EQ(a.GetFloat(speed), 2.5f);
    EXPECT_EQ(a.GetInteger("State"), 3);
    EXPECT_TRUE(a.GetBool("Grounded"));
    // A parameter that was never set reads as zero.
    EXPECT_FLOAT_EQ(a.GetFloat("Missing"), 0.0f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnce) {
    auto& a = ActiveScene().CreateObject("pig").AddComponent<Animator>();
    a.SetTrigger("Attack");
    EXPECT_TRUE(a.ConsumeTrigger("Attack"));
    EXPECT_FALSE(a.ConsumeTrigger("Attack"));
    a.SetTrigger("Attack");
    // Set by name and cleared by hash; nothing is left to consume.
    a.ResetTrigger(Animator::StringToHash("Attack"));
    EXPECT_FALSE(a.ConsumeTrigger("Attack"));
}

}  // namespace
