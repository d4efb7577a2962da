#pragma once

#include "engine/anim/Animator.h"

namespace engine {

// The animation parameters the procedural drivers read, by id. Whoever moves a creature (the
// locomotion controller, a pedestrian's brain) writes them on the creature's Animator.
namespace AnimParams {
inline constexpr int Speed = Animator::StringToHash("Speed");        // float, m/s over the ground
inline constexpr int InAir = Animator::StringToHash("InAir");        // bool
inline constexpr int Swimming = Animator::StringToHash("Swimming");  // bool
inline constexpr int Dead = Animator::StringToHash("Dead");          // bool: lies dead while set
inline constexpr int Jump = Animator::StringToHash("Jump");          // trigger: a take-off
inline constexpr int Attack = Animator::StringToHash("Attack");      // trigger: one swing
// int 0..31: which attack a swing plays (pedestrians draw 0..3 before each attack).
inline constexpr int RandAttack = Animator::StringToHash("RandAttack");
// Trigger: falls dead and stays down until the object is enabled again (pooled pedestrians).
inline constexpr int Death = Animator::StringToHash("Death");
// Trigger: flinches from a hit taken.
inline constexpr int Hit = Animator::StringToHash("Hit");
// Bool: held up by a jetpack (in the air with its thrust on).
inline constexpr int Flying = Animator::StringToHash("Flying");
}  // namespace AnimParams

}  // namespace engine
