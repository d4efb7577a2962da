#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavSystem;

// An agent that walks its scene object over the active navigation mesh, steered by the
// navigation system's crowd (paths, avoidance of other agents). The agent drives its object's
// Transform: after each frame's Update the system writes the agent's position (its height
// follows the mesh) and, with `updateRotation`, turns the object towards where it walks.
//
// Joining the mesh: when the agent is enabled (and whenever a mesh is built later) it is put on
// the nearest mesh point within kPlacementHalfExtents of its object; farther away it stays off
// the mesh (IsOnNavMesh() false). Moving the object's Transform from code while the agent is
// enabled, or re-enabling it after a move (pooled objects), places it at the new spot at once,
// like Warp: it does not walk there from the old one.
//
// Off the mesh, SetDestination and SetStopped have no effect (logged at debug level) and queries
// answer as for an agent with no path; Warp, or moving the object near the mesh, puts it on.
//
// Paths are planned by the crowd during the frame's AfterUpdate, so a destination set in Update
// has its path by the next frame's Update; long paths may take a few more frames.
class NavAgent final : public Behaviour {
public:
    NavAgent() = default;
    bool IsBuiltIn() const override { return true; }

    // Scene data; may change at any time and take effect at the next navigation update.
    float speed = 3.5f;             // top speed, metres per second
    float angularSpeed = 120.0f;    // turning speed, degrees per second
    float acceleration = 8.0f;      // metres per second squared, for speeding up and braking
    float stoppingDistance = 0.0f;  // the agent brakes once its path's end is this close, metres
    float radius = 0.5f;            // for keeping clear of other agents, metres (at most 2)
    float height = 2.0f;            // metres
    bool updateRotation = true;     // turn about the vertical axis (only) towards the velocity

    // Asks for a path to the mesh point nearest to `point` (searched within
    // kDestinationHalfExtents, so a target in the air above the mesh is followed on the ground).
    // Returns false, changing nothing, when the agent is off the mesh or no mesh point is near.
    // Setting the destination it already walks to keeps the current path.
    bool SetDestination(const Vector3& point);
    // The destination on the mesh; the agent's own position while it has none.
    Vector3 Destination() const;

    // A stopped agent halts at once (its velocity drops to zero) and keeps its path; going again
    // walks on along it. No effect while off the mesh. Enabling the agent clears the flag.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    // Metres left along the path to its end. 0 while the agent has no path: before its first
    // destination, while a newly set path is pending (from SetDestination until the crowd has
    // planned it, normally in the same frame's AfterUpdate), after a failed plan, off the mesh,
    // after Warp or a move by code, and after being re-enabled. A partial path (to an
    // unreachable point) counts up to where it ends.
    float RemainingDistance() const;
    // RemainingDistance() < distance, without measuring the path when its ends alone are
    // farther apart than that (a path is never shorter than the straight line between them).
    bool RemainingDistanceBelow(float distance) const;
    // A planned path is being followed (also once arrived, until the destination changes).
    bool HasPath() const;
    // A destination was set and its path is not planned yet.
    bool PathPending() const;
    // Metres per second, world space; zero off the mesh.
    Vector3 Velocity() const;

    // Moves the agent at once to the mesh point nearest to `position` (within
    // kPlacementHalfExtents) and moves its object there; the path and destination are cleared,
    // the stopped flag kept. Returns false, changing nothing, when the agent is not active and
    // enabled or no mesh point is near.
    bool Warp(const Vector3& position);
    bool IsOnNavMesh() const;

    static constexpr Vector3 kPlacementHalfExtents{1.0f, 2.0f, 1.0f};
    static constexpr Vector3 kDestinationHalfExtents{2.0f, 50.0f, 2.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;

    // Runtime state, owned by the navigation system while the agent is enabled.
    NavSystem* system_ = nullptr;
    int crowdIndex_ = -1;  // slot in the crowd; -1 while off the mesh
    int listIndex_ = -1;   // place in the system's list of enabled agents
    bool stopped_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;  // braking within the stopping distance of the path's end
    Vector3 destination_{0.0f};
    std::uint32_t destinationPolygon_ = 0;
    // The pose the system last gave the Transform, to tell code moves from its own.
    Vector3 writtenPosition_{0.0f};
    std::uint64_t writtenVersion_ = 0;
    // Crowd parameters as last sent, to send only changes.
    float sentSpeed_ = -1.0f;
    float sentAcceleration_ = -1.0f;
    float sentRadius_ = -1.0f;
    float sentHeight_ = -1.0f;
    // RemainingDistance is worked out at most once per crowd update.
    mutable float remainingDistance_ = 0.0f;
    mutable std::uint64_t remainingAtTick_ = ~std::uint64_t{0};
};

}  // namespace engine
