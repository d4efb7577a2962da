/*
 * Gives physics tests an engine to step and short helpers for filling its active scene. The
 * helpers build on one another: MakeGround calls MakeBox, which calls MakeObject, while MakeBody
 * adds a body to an object made earlier. They return references to things the scene holds, so a
 * test must stop using one once its object or component is destroyed.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineFixture.h"

namespace vantry::test {

// Records the trigger contacts its object hears about.
class ContactProbe final : public engine::Behaviour {
public:
    std::vector<std::string> entered;  // names of the other colliders' objects, in order
    std::function<void(engine::Collider&)> onEnter;

    // Matches whole names and counts repeats, so entering the same trigger twice gives 2.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : entered)
            n += e == name ? 1 : 0;
        return n;
    }

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        // Recorded before the callback runs, so the callback already finds this contact in the
        // list.
        entered.push_back(other.Name());
        if (onEnter) onEnter(other);
    }
};

// An engine with a PhysicsSystem; frames of exactly one physics step each.
class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = engine::Time::kFixedDeltaTime;

    PhysicsTest() : physics_(GetEngine().GetSystem<engine::PhysicsSystem>()) {}

    engine::PhysicsSystem& World() { return *physics_; }

    void StepPhysics(int steps) { StepFrames(steps, kStep); }
    template <class Fn>
    bool StepPhysicsUntil(Fn&& condition, int maxSteps) {
        // The step limit makes a condition that is not met end in false instead of a hang.
        return StepUntil(std::forward<Fn>(condition), maxSteps, kStep);
    }

    engine::SceneObject& MakeObject(const std::string& name, const engine::Vector3& position,
                                    int layer = 0) {
        engine::SceneObject& o = ActiveScene().CreateObject(name);
        o.GetTransform().SetPosition(position);
        // The layer is set before MakeBox adds its collider.
        o.SetLayer(layer);
        return o;
    }
    engine::SceneObject& MakeBox(const std::string& name, const engine::Vector3& position,
                                 const engine::Vector3& size = engine::Vec3::One, int layer = 0,
                                 bool trigger = false) {
        engine::SceneObject& o = MakeObject(name, position, layer);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return o;
    }
    // A 100 m slab whose top is at y = 0.
    engine::SceneObject& MakeGround(int layer = 0) {
        return MakeBox("Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, layer);
    }
    // The mass is set after the component is attached; colliders already on the object become the
    // body's shape.
    engine::RigidBody& MakeBody(engine::SceneObject& o, float mass = 1.0f) {
        auto& body = o.AddComponent<engine::RigidBody>();
        body.SetMass(mass);
        return body;
    }

private:
    engine::PhysicsSystem* physics_;
};

}  // namespace vantry::test
