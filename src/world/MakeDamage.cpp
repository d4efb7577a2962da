/*
 * Turns a trigger contact into a hit. Start finds the hero's components on the parents and makes
 * the collider a trigger; OnTriggerEnter then filters each contact before passing on damage.
 */
#include "world/MakeDamage.h"

#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "world/IDamagable.h"
#include "world/Player.h"
#include "world/VariedSound.h"

namespace vantry {

engine::Collider* MakeDamage::Collider() {
    // The flag, not the pointer, marks the lookup as done, so a missing collider is not searched
    // for again.
    if (!lookedUp) {
        _collider = GetComponent<engine::Collider>();
        lookedUp = true;
    }
    return _collider.Get();
}

void MakeDamage::Start() {
    myAnimal = GetComponentInParent<engine::LocomotionController>();
    player = GetComponentInParent<Player>();
    if (engine::Collider* c = Collider()) {
        c->SetIsTrigger(true);
    } else {
        engine::Log::Warning("{} needs a Collider so 'AttackTrigger' can function correctly",
                             GetSceneObject().Name());
    }
}

void MakeDamage::OnTriggerEnter(engine::Collider& other) {
    if (!Collider()) return;
    if (&other.GetSceneObject().Root() == &GetSceneObject().Root()) return;
    if (other.IsTrigger()) return;
    if (!myAnimal || !myAnimal->IsAttacking()) return;
    // Cleared before the target is examined, so one attack lands at most one hit, and touching a
    // wall uses it up too.
    myAnimal->SetAttacking(false);
    if (auto* target = other.GetComponentInParent<IDamagable>()) {
        target->GetHit(player.Get(), player->Damage());
    }
    PlayVariedSound(PIG_ATTACK, GetTransform().Position());
}

}  // namespace vantry
