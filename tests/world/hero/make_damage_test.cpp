#include "HeroFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "world/MakeDamage.h"

namespace vantry::test {
namespace {

using engine::Vector3;

// Just in front of the snout at rest, a target the attack trigger touches as soon as it is on.
constexpr Vector3 kInReach{0.0f, 0.6f, 1.25f};
constexpr Vector3 kFarAway{20.0f, 0.6f, 20.0f};
constexpr Vector3 kTargetSize{0.6f, 1.2f, 0.6f};

class MakeDamageTest : public HeroTest {
protected:
    HitDummy& AddDummy(engine::Scene& scene, const std::string& name, const Vector3& at) {
        return AddBox(scene, name, at, kTargetSize).AddComponent<HitDummy>();
    }
    void MoveTo(engine::Component& c, const Vector3& at) { c.GetTransform().SetPosition(at); }
    int AttackSounds() { return Plays("pigAttack"); }
};

TEST_F(MakeDamageTest, ALandedAttackHitsWithTheHeroAndItsStrengthAndPlaysTheSound) {
    HitDummy* target = nullptr;
    Build({0, 0, 0}, [&](engine::Scene& s) { target = &AddDummy(s, "Target", kInReach); });
    Settle();
    animal->attackStrength = 4.0f;
    EXPECT_EQ(target->hits, 0) << "hit without an attack";
    Tap("Fire1");
    EXPECT_EQ(target->hits, 1);
    EXPECT_FLOAT_EQ(target->lastDamage, 4.0f);
    EXPECT_EQ(target->lastDamager, static_cast<IDamagable*>(player));
    EXPECT_FALSE(animal->IsAttacking()) << "the landed attack was not consumed";
    StepFrames(1);
    EXPECT_EQ(AttackSounds(), 1);
}

TEST_F(MakeDamageTest, OneSwingThroughTwoTargetsHitsOnlyTheFirstAndTheNextSwingHitsAgain) {
    HitDummy* first = nullptr;
    HitDummy* second = nullptr;
    Build({0, 0, 0}, [&](engine::Scene& s) {
        first = &AddDummy(s, "First", kInReach);
        second = &AddDummy(s, "Second", kFarAway);
    });
    Settle();
    Tap("Fire1");
    ASSERT_EQ(first->hits, 1);
    // Still in the same swing, the second one comes into the trigger.
    MoveTo(*first, kFarAway);
    MoveTo(*second, kInReach);
    StepFrames(6);
    ASSERT_GT(animal->AttackTimeLeft(), 0.0f) << "the swing ended before the sweep";
    EXPECT_EQ(second->hits, 0);
    EXPECT_EQ(first->hits, 1);

    // The next swing begins new contacts, also with a target that stood there all along.
    ASSERT_TRUE(StepUntil([&] { return animal->AttackTimeLeft() <= 0.0f; }, 60));
    Tap("Fire1");
    EXPECT_EQ(second->hits, 1);
    EXPECT_EQ(first->hits, 1);
    StepFrames(1);
    EXPECT_EQ(AttackSounds(), 2);
}

TEST_F(MakeDamageTest, TheHeroesOwnCollidersAndOtherTriggersNeitherHitNorConsumeTheAttack) {
    HitDummy* target = nullptr;
    Build({0, 0, 0}, [&](engine::Scene& s) {
        target = &AddDummy(s, "Target", kFarAway);
        // A pick-up: a trigger that takes hits would be hit if triggers counted.
        engine::SceneObject& pickUp = AddBox(s, "PickUp", kInReach, {0.5f, 0.5f, 0.5f});
        pickUp.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        pickUp.AddComponent<HitDummy>();
    });
    // A solid part of the hero's own body right where the trigger is.
    engine::SceneObject& cheek = player->GetSceneObject().CreateChild("Cheek");
    cheek.GetTransform().SetLocalPosition({0.0f, 0.67f, 0.7f});
    cheek.AddComponent<engine::SphereCollider>().SetRadius(0.15f);
    cheek.AddComponent<HitDummy>();
    Settle();

    Tap("Fire1");
    StepFrames(3);
    EXPECT_TRUE(animal->IsAttacking()) << "an own collider or a trigger consumed the attack";
    EXPECT_EQ(engine::FindObject("PickUp")->GetComponent<HitDummy>()->hits, 0);
    EXPECT_EQ(cheek.GetComponent<HitDummy>()->hits, 0);
    EXPECT_EQ(AttackSounds(), 0);

    MoveTo(*target, kInReach);
    ASSERT_TRUE(StepUntil([&] { return target->hits > 0; }, 10))
        << "the attack was gone when a real target came";
    EXPECT_EQ(target->hits, 1);
    EXPECT_FALSE(animal->IsAttacking());
}

TEST_F(MakeDamageTest, AHitOnSomethingThatTakesNoHitsStillConsumesTheAttackAndPlaysTheSound) {
    HitDummy* target = nullptr;
    engine::SceneObject* wall = nullptr;
    Build({0, 0, 0}, [&](engine::Scene& s) {
        wall = &AddBox(s, "Wall", kInReach, kTargetSize);
        target = &AddDummy(s, "Target", kFarAway);
    });
    Settle();
    Tap("Fire1");
    EXPECT_FALSE(animal->IsAttacking());
    StepFrames(1);
    EXPECT_EQ(AttackSounds(), 1);
    // The rest of the swing lands nothing.
    MoveTo(wall->GetTransform(), kFarAway + Vector3{5.0f, 0.0f, 0.0f});
    MoveTo(*target, kInReach);
    StepFrames(4);
    EXPECT_EQ(target->hits, 0);
    EXPECT_EQ(AttackSounds(), 1);
}

TEST_F(MakeDamageTest, WithoutAnAttackTouchesHitNothing) {
    HitDummy* target = nullptr;
    Build({0, 0, 0}, [&](engine::Scene& s) { target = &AddDummy(s, "Target", kFarAway); });
    Settle();
    MoveTo(*target, kInReach);
    StepFrames(10);
    // Raised by hand, without a swing of the trigger, a touch that began earlier lands nothing.
    animal->SetAttacking(true);
    StepFrames(10);
    EXPECT_EQ(target->hits, 0);
    EXPECT_EQ(AttackSounds(), 0);
}

TEST_F(MakeDamageTest, WithoutAColliderItWarnsAndNeverReacts) {
    engine::LogCapture log;
    Build();
    engine::SceneObject& tusk = player->GetSceneObject().CreateChild("Tusk");
    auto& bare = tusk.AddComponent<MakeDamage>();
    StepFrames(1);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning,
                        "Tusk needs a Collider so 'AttackTrigger' can function correctly"),
              1);
    EXPECT_EQ(bare.Collider(), nullptr);
    EXPECT_EQ(bare.myAnimal.Get(), animal);
    EXPECT_EQ(bare.player.Get(), player);
}

}  // namespace
}  // namespace vantry::test
