#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LocomotionController;
class RigidBody;
class Transform;
}  // namespace engine

namespace vantry {

class Player;

}  // namespace vantry

namespace vantry::bot {

// What the bot reads of the hero, and how a wanted direction becomes a push of the stick: the
// hero walks relative to the game camera, so the stick is the direction seen from the camera.
// Units: metres, metres per second.
class HeroView {
public:
    // Looks the hero up through the current game state. False when there is none.
    bool Find();
    bool Valid() const;

    engine::Vector3 Position() const;
    engine::Vector3 Velocity() const;
    // Flat unit vector the hero faces.
    engine::Vector3 Facing() const;
    float Health() const;
    bool InAir() const;
    bool Dead() const;
    bool JetpackOn() const;
    Player& GetPlayer() const;

    // The "Horizontal" and "Vertical" axis values (x, y) that walk the hero along the flat
    // world direction `move` (its length, at most 1, is how far the stick is pushed).
    engine::Vector2 StickFor(const engine::Vector3& move) const;

private:
    engine::Ref<Player> player_;
    engine::Ref<engine::LocomotionController> locomotion_;
    engine::Ref<engine::RigidBody> body_;
};

// Flat (y = 0) copy of `v`.
inline engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}
// Unit flat direction from `from` to `to`, or zero when they stand on top of each other.
engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to);
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);

}  // namespace vantry::bot
