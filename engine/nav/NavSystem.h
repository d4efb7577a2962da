#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/LibraryTime.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class NavAgent;
class NavMesh;

// The navigation service: owns the DetourCrowd that steers every enabled NavAgent over the
// active scene's NavMesh. Add one to the engine (Engine::AddSystem<NavSystem>()) before scenes
// with agents load.
//
// Each frame, after Update and the frame's routines (AfterUpdate), it picks up Transforms that
// code moved, advances the crowd by the scaled frame time (in steps of at most 0.1 s) and writes
// positions and rotations back. At time scale 0 nothing moves; code moves are still picked up.
class NavSystem final : public System {
public:
    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    void AfterUpdate(float deltaTime) override;

    // The registered mesh agents walk on: the newest one in the active scene, else the newest.
    NavMesh* ActiveMesh() const { return active_; }
    // Enabled agents, on the mesh or not.
    int AgentCount() const { return static_cast<int>(agents_.size()); }
    // Time spent inside DetourCrowd's update so far.
    const LibraryTime& CrowdTime() const { return crowdTime_; }

    // The largest agent radius the crowd handles; larger agents are treated as this wide.
    static constexpr float kMaxAgentRadius = 2.0f;

private:
    friend class NavMesh;
    friend class NavAgent;
    struct Crowd;

    void Register(NavMesh& mesh);
    void Unregister(NavMesh& mesh);
    // Around a rebuild: the crowd lets go of the old Detour mesh, then takes the new one.
    void ReleaseCrowdOf(const NavMesh& mesh);
    void MeshRebuilt();
    void SelectActiveMesh();

    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    bool Warp(NavAgent& agent, const Vector3& position);
    bool SetDestination(NavAgent& agent, const Vector3& point);
    void SetStopped(NavAgent& agent, bool stopped);
    float RemainingDistance(const NavAgent& agent) const;
    bool RemainingDistanceBelow(const NavAgent& agent, float distance) const;
    bool HasPath(const NavAgent& agent) const;
    bool PathPending(const NavAgent& agent) const;
    Vector3 Velocity(const NavAgent& agent) const;
    bool IsOnNavMesh(const NavAgent& agent) const;

    // Makes the crowd match the active mesh; (re)creating it places every agent again.
    void EnsureCrowd();
    void CreateCrowd(int capacity);
    void DropCrowd();
    // Puts `agent` (not in the crowd) on the mesh near `position` and moves its object there;
    // a destination it still has is asked for again.
    bool Place(NavAgent& agent, const Vector3& position);
    void LeaveCrowd(NavAgent& agent);
    bool RequestMove(NavAgent& agent);
    void SendParameters(NavAgent& agent, bool force);
    void PickUpCodeMove(NavAgent& agent);
    void WriteBack(NavAgent& agent, float deltaTime);
    void UpdateArrival(NavAgent& agent);

    std::unique_ptr<Crowd> crowd_;
    std::vector<NavMesh*> meshes_;  // registered (awake, not destroyed) meshes, oldest first
    NavMesh* active_ = nullptr;
    std::vector<NavAgent*> agents_;  // enabled agents; each knows its index here
    LibraryTime crowdTime_;
};

}  // namespace engine
