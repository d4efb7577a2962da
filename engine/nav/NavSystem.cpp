/*
 * Drives the registered agents with a Detour crowd on one active navigation mesh and copies the
 * results to their transforms. The crowd belongs to one build of that mesh; when the mesh or its
 * generation changes it is dropped and made again from the agent list, so what must outlast it,
 * such as the destination, is kept on the agent. A negative crowdIndex_ marks an agent that is not
 * in the crowd. Each frame AfterUpdate renews the crowd if needed, follows transforms moved by
 * other code, sends changed parameters, steps the crowd, then writes back positions and arrival.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <cstring>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/DetourPtr.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Starting size only: CreateCrowd raises it to fit the agent list, and Place doubles it when the
// crowd is full.
constexpr int kInitialCapacity = 64;
// Longer frames are split so fast agents do not cut corners or tunnel through each other.
constexpr float kMaxCrowdStep = 0.1f;
constexpr int kMaxStraightPoints = 256;
// Below this speed (m/s) an agent keeps its heading instead of turning to a jittery velocity.
constexpr float kMinTurnSpeed = 0.1f;
// Index of the avoidance quality every agent uses (see CreateCrowd).
constexpr unsigned char kAvoidanceQuality = 1;
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                    DT_CROWD_OPTIMIZE_TOPO;

// True from the request until Detour answers it. A valid, failed or absent target is not planning.
bool IsPlanning(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

// Brings an angle into [-180, 180) so that turns go the short way: 340 becomes 520, then 160 after
// fmod, then -20. fmod keeps the sign of its input, hence the extra 360 for negative results.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Crowd parameters of `agent` with top speed `speed`; the rest follows its fields.
dtCrowdAgentParams ParametersFor(NavAgent& agent, float speed) {
    dtCrowdAgentParams params;
    std::memset(&params, 0, sizeof(params));
    // The crowd is initialised for kMaxAgentRadius, so no agent may exceed it. The lower bound
    // keeps the ranges derived from the radius above zero.
    params.radius = std::clamp(agent.radius, 0.01f, NavSystem::kMaxAgentRadius);
    params.height = std::max(agent.height, 0.1f);
    params.maxAcceleration = std::max(0.0f, agent.acceleration);
    params.maxSpeed = speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 15 m
    // ahead for path shortcuts.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = kSteering;
    params.obstacleAvoidanceType = kAvoidanceQuality;
    params.queryFilterType = 0;
    params.userData = &agent;
    return params;
}

}  // namespace

// A crowd together with the mesh build it was made from. EnsureCrowd compares `mesh` and
// `generation` to decide whether it can stay. The mesh is not owned, so the crowd must be dropped
// before the mesh goes away.
struct NavSystem::Crowd {
    DetourCrowdPtr crowd;
    NavMesh* mesh = nullptr;
    std::uint32_t generation = 0;
    int capacity = 0;
    // Stamp for cached remaining distances. It rises once per frame with a positive time step,
    // however many sub-steps ran, and starts at 0 again in a new crowd, which is why Place clears
    // the agent's stamp.
    std::uint64_t tick = 0;  // crowd updates so far
    std::vector<float> straight = std::vector<float>(kMaxStraightPoints * 3);

    // Both accessors index directly, so the agent must be in the crowd, and the reference dies
    // with the crowd.
    const dtCrowdAgent& Agent(const NavAgent& a) const { return *crowd->getAgent(a.crowdIndex_); }
    dtCrowdAgent& EditAgent(const NavAgent& a) { return *crowd->getEditableAgent(a.crowdIndex_); }
};

NavSystem::NavSystem() = default;

NavSystem::~NavSystem() {
    // Agents and meshes outliving the system must not call back into it.
    DropCrowd();
    for (NavAgent* a : agents_) {
        a->listIndex_ = -1;
        a->system_ = nullptr;
    }
}

// ---- meshes ----

void NavSystem::Register(NavMesh& mesh) {
    meshes_.push_back(&mesh);
    SelectActiveMesh();
    EnsureCrowd();
}

// The crowd points into this mesh's Detour data and so has to go first. Agents keep their
// destinations, and EnsureCrowd places them on the mesh picked next.
void NavSystem::Unregister(NavMesh& mesh) {
    ReleaseCrowdOf(mesh);
    std::erase(meshes_, &mesh);
    if (active_ == &mesh) active_ = nullptr;
    SelectActiveMesh();
    EnsureCrowd();
}

void NavSystem::ReleaseCrowdOf(const NavMesh& mesh) {
    if (crowd_ && crowd_->mesh == &mesh) DropCrowd();
}

// A rebuilt mesh may already be the active one, in which case the selection changes nothing and
// the differing generation makes EnsureCrowd replace the crowd.
void NavSystem::MeshRebuilt() {
    SelectActiveMesh();
    EnsureCrowd();
}

// The latest registered mesh of the active scene wins; if that scene has none, the latest of any
// scene does. With A and B in the active scene and then C elsewhere, B is picked. Whether it is
// built is left to EnsureCrowd.
void NavSystem::SelectActiveMesh() {
    NavMesh* pick = nullptr;
    if (!meshes_.empty()) {
        const Scene* activeScene = &Engine::Current().Scenes().ActiveScene();
        for (auto it = meshes_.rbegin(); it != meshes_.rend() && !pick; ++it) {
            if ((*it)->GetSceneObject().GetScene() == activeScene) pick = *it;
        }
        if (!pick) pick = meshes_.back();
    }
    if (pick == active_) return;
    DropCrowd();
    active_ = pick;
}

// ---- the crowd ----

void NavSystem::EnsureCrowd() {
    if (!active_ || !active_->IsBuilt()) {
        DropCrowd();
        return;
    }
    // Nothing changed, so the call costs almost nothing. After a failed CreateCrowd crowd_ is null
    // and this test fails, so the next call tries again.
    if (crowd_ && crowd_->mesh == active_ && crowd_->generation == active_->Generation()) return;
    CreateCrowd(kInitialCapacity);
}

void NavSystem::CreateCrowd(int capacity) {
    DropCrowd();
    // The extra one leaves a free slot: 64 agents ask for 65 and get 128.
    capacity = std::max(capacity, NextPowerOfTwo(static_cast<int>(agents_.size()) + 1));
    auto c = std::make_unique<Crowd>();
    c->crowd.reset(dtAllocCrowd());
    if (!c->crowd || !c->crowd->init(capacity, kMaxAgentRadius, active_->DetourMesh())) {
        Log::Error("navigation: Detour could not make a crowd of {} agents", capacity);
        return;
    }
    // Four avoidance qualities, from cheap to thorough (more velocity samples per agent).
    dtObstacleAvoidanceParams avoidance = *c->crowd->getObstacleAvoidanceParams(0);
    // Divisions, rings and depth for slots 0 to 3. The other fields keep what Detour put in slot
    // 0, apart from velBias. kAvoidanceQuality picks slot 1, {5, 2, 2}.
    const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = levels[i][0];
        avoidance.adaptiveRings = levels[i][1];
        avoidance.adaptiveDepth = levels[i][2];
        c->crowd->setObstacleAvoidanceParams(i, &avoidance);
    }
    // Filter 0 is the one ParametersFor selects, so agents path only over polygons carrying the
    // walk flag.
    c->crowd->getEditableFilter(0)->setIncludeFlags(kNavPolyWalk);
    c->crowd->getEditableFilter(0)->setExcludeFlags(0);
    c->mesh = active_;
    c->generation = active_->Generation();
    c->capacity = capacity;
    // Place works on crowd_, so the new crowd must be installed before the agents are added. The
    // index test below skips agents that already got a place.
    crowd_ = std::move(c);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i]->crowdIndex_ < 0) Place(*agents_[i], agents_[i]->GetTransform().Position());
    }
}

void NavSystem::DropCrowd() {
    if (!crowd_) return;
    for (NavAgent* a : agents_) {
        // The crowd is freed as a whole, so agents are not removed one by one. Real speeds are
        // never negative, so a sent speed of -1 forces the next SendParameters through.
        a->crowdIndex_ = -1;
        a->sentSpeed_ = -1.0f;
    }
    crowd_.reset();
}

// Needs a crowd, and an agent that is in agents_ but not in the crowd. Returns false when the
// agent stays outside.
bool NavSystem::Place(NavAgent& agent, const Vector3& position) {
    Transform& transform = agent.GetTransform();
    Vector3 onMesh;
    std::uint32_t polygon = 0;
    if (!crowd_->mesh->FindNearest(position, NavAgent::kPlacementHalfExtents, onMesh, polygon)) {
        Log::Debug(
            "nav agent on '{}' is not near the nav mesh at ({:.2f}, {:.2f}, {:.2f}); it "
            "stays off the mesh",
            agent.Name(), position.x, position.y, position.z);
        // Recording the transform as seen keeps PickUpCodeMove from trying again every frame; the
        // next attempt comes when the agent is moved or the crowd is made anew.
        agent.writtenPosition_ = transform.Position();
        agent.writtenVersion_ = transform.Version();
        return false;
    }
    agent.arrived_ = false;
    agent.remainingAtTick_ = ~std::uint64_t{0};
    // Enters with speed 0; the forced SendParameters below sets the real speed and fills the sent
    // values.
    const dtCrowdAgentParams params = ParametersFor(agent, 0.0f);
    const int index = crowd_->crowd->addAgent(&onMesh.x, &params);
    if (index < 0) {
        // Full: a crowd twice the size takes every agent again, this one included.
        CreateCrowd(crowd_->capacity * 2);
        // CreateCrowd has already called Place for this agent through the list, so its index tells
        // the outcome.
        return agent.crowdIndex_ >= 0;
    }
    agent.crowdIndex_ = index;
    SendParameters(agent, true);

    transform.SetPosition(onMesh);
    agent.writtenPosition_ = onMesh;
    // Read after SetPosition, or the system's own write would look like a move by other code and
    // drop the destination.
    agent.writtenVersion_ = transform.Version();

    if (agent.hasDestination_) {
        // The mesh may have changed under the destination: find it again.
        Vector3 destination;
        // Polygon references belong to one mesh build, so the stored one is replaced along with
        // the point.
        if (crowd_->mesh->FindNearest(agent.destination_, NavAgent::kDestinationHalfExtents,
                                      destination, agent.destinationPolygon_)) {
            agent.destination_ = destination;
            RequestMove(agent);
        } else {
            agent.hasDestination_ = false;
        }
    }
    return true;
}

// Also works without a crowd, when only the fields are reset. The destination stays; callers that
// want it gone clear it themselves.
void NavSystem::LeaveCrowd(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.sentSpeed_ = -1.0f;
}

bool NavSystem::RequestMove(NavAgent& agent) {
    agent.remainingAtTick_ = ~std::uint64_t{0};
    return crowd_->crowd->requestMoveTarget(agent.crowdIndex_, agent.destinationPolygon_,
                                            &agent.destination_.x);
}

void NavSystem::SendParameters(NavAgent& agent, bool force) {
    // Stopped and arrived agents stay in the crowd with a top speed of 0, so others still steer
    // around them.
    const float speed = agent.stopped_ || agent.arrived_ ? 0.0f : std::max(0.0f, agent.speed);
    if (!force && speed == agent.sentSpeed_ && agent.acceleration == agent.sentAcceleration_ &&
        agent.radius == agent.sentRadius_ && agent.height == agent.sentHeight_) {
        return;
    }
    if (agent.radius > kMaxAgentRadius && agent.radius != agent.sentRadius_) {
        Log::Warning("nav agent on '{}': radius {} is larger than the crowd handles; using {}",
                     agent.Name(), agent.radius, kMaxAgentRadius);
    }
    const dtCrowdAgentParams params = ParametersFor(agent, speed);
    crowd_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
    agent.sentSpeed_ = speed;
    agent.sentAcceleration_ = agent.acceleration;
    // Stored as set, not clamped; otherwise an oversized radius would differ on every call and
    // repeat the warning each frame.
    agent.sentRadius_ = agent.radius;
    agent.sentHeight_ = agent.height;
}

// ---- agents ----

void NavSystem::AddAgent(NavAgent& agent) {
    agent.listIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    // Cleared before EnsureCrowd, which may place this agent and would request a destination left
    // from earlier.
    agent.crowdIndex_ = -1;
    agent.stopped_ = false;
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    EnsureCrowd();
    // EnsureCrowd may just have made a crowd and placed this agent with the rest.
    if (crowd_ && agent.crowdIndex_ < 0) Place(agent, agent.GetTransform().Position());
}

void NavSystem::RemoveAgent(NavAgent& agent) {
    LeaveCrowd(agent);
    // The last agent takes the freed slot, so removal needs no search but changes the order:
    // removing A from A, B, C leaves C, B. The agent's own index is reset last because it may
    // itself be the last one.
    const auto index = static_cast<std::size_t>(agent.listIndex_);
    NavAgent* last = agents_.back();
    agents_[index] = last;
    last->listIndex_ = static_cast<int>(index);
    agents_.pop_back();
    agent.listIndex_ = -1;
    agent.hasDestination_ = false;
}

bool NavSystem::Warp(NavAgent& agent, const Vector3& position) {
    Vector3 onMesh;
    std::uint32_t polygon = 0;
    if (!crowd_ ||
        !crowd_->mesh->FindNearest(position, NavAgent::kPlacementHalfExtents, onMesh, polygon)) {
        Log::Debug("nav agent on '{}': no nav mesh near ({:.2f}, {:.2f}, {:.2f}); Warp ignored",
                   agent.Name(), position.x, position.y, position.z);
        return false;
    }
    // Left only once a spot is found, so a failed warp changes nothing. The destination is cleared
    // before Place, which would request it again.
    LeaveCrowd(agent);
    agent.hasDestination_ = false;
    return Place(agent, onMesh);
}

// The agent must be in the crowd.
bool NavSystem::SetDestination(NavAgent& agent, const Vector3& point) {
    Vector3 onMesh;
    std::uint32_t polygon = 0;
    if (!crowd_->mesh->FindNearest(point, NavAgent::kDestinationHalfExtents, onMesh, polygon)) {
        Log::Debug(
            "nav agent on '{}': no nav mesh near ({:.2f}, {:.2f}, {:.2f}); destination "
            "ignored",
            agent.Name(), point.x, point.y, point.z);
        return false;
    }
    const dtCrowdAgent& a = crowd_->Agent(agent);
    // Asking for the same point repeatedly must not restart planning. The limit is a squared
    // distance, so points within 1 cm count as equal; a failed target is requested again.
    const bool unchanged = agent.hasDestination_ && polygon == agent.destinationPolygon_ &&
                           glm::distance2(onMesh, agent.destination_) < 1e-4f &&
                           (a.targetState == DT_CROWDAGENT_TARGET_VALID || IsPlanning(a));
    if (unchanged) return true;
    agent.hasDestination_ = true;
    agent.destination_ = onMesh;
    agent.destinationPolygon_ = polygon;
    // Has to precede SendParameters, which would otherwise keep the speed at 0 after an earlier
    // arrival.
    agent.arrived_ = false;
    SendParameters(agent, false);
    return RequestMove(agent);
}

void NavSystem::SetStopped(NavAgent& agent, bool stopped) {
    agent.stopped_ = stopped;
    if (stopped) {
        // Clearing the velocities halts the agent at once; a top speed of 0 alone would let it
        // brake at its acceleration. The destination is kept, so it can resume.
        dtCrowdAgent& a = crowd_->EditAgent(agent);
        for (float* v : {a.vel, a.nvel, a.dvel})
            v[0] = v[1] = v[2] = 0.0f;
    }
    SendParameters(agent, false);
}

bool NavSystem::IsOnNavMesh(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    const dtCrowdAgent& a = crowd_->Agent(agent);
    return a.active && a.state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavSystem::HasPath(const NavAgent& agent) const {
    if (!IsOnNavMesh(agent) || !agent.hasDestination_) return false;
    const dtCrowdAgent& a = crowd_->Agent(agent);
    // A replan keeps following the old corridor meanwhile.
    return a.targetState == DT_CROWDAGENT_TARGET_VALID || (IsPlanning(a) && a.targetReplan);
}

// Never true together with HasPath: a first plan is pending, a replan counts as a path. After a
// failed request both are false.
bool NavSystem::PathPending(const NavAgent& agent) const {
    if (!IsOnNavMesh(agent) || !agent.hasDestination_) return false;
    const dtCrowdAgent& a = crowd_->Agent(agent);
    return IsPlanning(a) && !a.targetReplan;
}

// Measured at most once per tick and then cached on the agent. Zero can also mean that there is no
// path, which HasPath tells apart.
float NavSystem::RemainingDistance(const NavAgent& agent) const {
    if (!HasPath(agent)) return 0.0f;
    if (agent.remainingAtTick_ == crowd_->tick) return agent.remainingDistance_;
    const dtCrowdAgent& a = crowd_->Agent(agent);
    const dtPathCorridor& corridor = a.corridor;
    int count = 0;
    const dtStatus status = crowd_->mesh->DetourQuery()->findStraightPath(
        corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
        crowd_->straight.data(), nullptr, nullptr, &count, kMaxStraightPoints);
    float distance = 0.0f;
    if (dtStatusFailed(status) || count == 0) {
        distance = Distance(ToVector(corridor.getPos()), ToVector(corridor.getTarget()));
    } else {
        const float* p = crowd_->straight.data();
        for (int i = 1; i < count; ++i)
            distance += Distance(ToVector(p + (i - 1) * 3), ToVector(p + i * 3));
        // A path with more turns than the buffer holds: the rest as the crow flies.
        if (count == kMaxStraightPoints) {
            // If the path has exactly as many points as the buffer, the last one is the target and
            // this adds nothing.
            distance += Distance(ToVector(p + (count - 1) * 3), ToVector(corridor.getTarget()));
        }
    }
    agent.remainingDistance_ = distance;
    agent.remainingAtTick_ = crowd_->tick;
    return distance;
}

bool NavSystem::RemainingDistanceBelow(const NavAgent& agent, float distance) const {
    if (HasPath(agent) && agent.remainingAtTick_ != crowd_->tick) {
        // The string-pulled path starts at the corridor's position and ends at its target, both
        // on the mesh, and is never shorter than the line between them; the slack covers the
        // rounding of the path's sum. Farther apart than that, the path need not be measured.
        const dtPathCorridor& corridor = crowd_->Agent(agent).corridor;
        const float straight =
            Distance(ToVector(corridor.getPos()), ToVector(corridor.getTarget()));
        // For a limit of 2 m the cutoff is 2.052 m, so a target 10 m away is answered without a
        // path query.
        if (straight > distance * 1.001f + 0.05f) return false;
    }
    return RemainingDistance(agent) < distance;
}

Vector3 NavSystem::Velocity(const NavAgent& agent) const {
    return IsOnNavMesh(agent) ? ToVector(crowd_->Agent(agent).vel) : Vec3::Zero;
}

// ---- the frame ----

void NavSystem::AfterUpdate(float deltaTime) {
    EnsureCrowd();
    if (!crowd_) return;
    for (std::size_t i = 0; i < agents_.size(); ++i)
        PickUpCodeMove(*agents_[i]);
    // With no time passing, moves by other code are still followed, but the crowd stands still.
    if (deltaTime <= 0.0f) return;

    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ >= 0) SendParameters(*a, false);
    }
    // A frame of 0.25 s runs as 0.1, 0.1 and 0.05. The small threshold skips a leftover that is
    // only rounding.
    for (float left = deltaTime; left > 1e-6f; left -= kMaxCrowdStep) {
        LibraryTimer timer(crowdTime_);
        crowd_->crowd->update(std::min(left, kMaxCrowdStep), nullptr);
    }
    crowd_->tick += 1;
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        WriteBack(*a, deltaTime);
        UpdateArrival(*a);
    }
}

// A changed version means that something else wrote the transform since the last check or write. A
// real move puts the agent back in at the new position and drops its destination.
void NavSystem::PickUpCodeMove(NavAgent& agent) {
    Transform& transform = agent.GetTransform();
    if (transform.Version() == agent.writtenVersion_) return;
    agent.writtenVersion_ = transform.Version();
    const Vector3 now = transform.Position();
    // Turned, or set to where it already was: nothing to follow.
    if (glm::distance2(now, agent.writtenPosition_) <= 1e-8f) return;
    LeaveCrowd(agent);
    agent.hasDestination_ = false;
    Place(agent, now);
}

void NavSystem::WriteBack(NavAgent& agent, float deltaTime) {
    const dtCrowdAgent& a = crowd_->Agent(agent);
    Transform& transform = agent.GetTransform();
    const Vector3 position = ToVector(a.npos);
    if (position != agent.writtenPosition_) {
        transform.SetPosition(position);
        agent.writtenPosition_ = position;
    }
    // The second component holds z, as headings are measured in the ground plane.
    const Vector2 flat{a.vel[0], a.vel[2]};
    if (agent.updateRotation && glm::length(flat) > kMinTurnSpeed) {
        const Vector3 forward = transform.Forward();
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
        // At 120 degrees per second and 0.05 s the limit is 6: from 170 towards -170 the wrapped
        // difference is 20, so the new yaw is 176.
        const float most = std::max(0.0f, agent.angularSpeed) * deltaTime;
        const float turn = std::clamp(WrapDegrees(wanted - yaw), -most, most);
        // The rotation is built from yaw alone, so a turn discards pitch and roll.
        if (std::abs(turn) > 1e-4f) transform.SetRotation(QuatAngleAxis(yaw + turn, Vec3::Up));
    }
    agent.writtenVersion_ = transform.Version();
}

// Decided afresh each frame after the crowd has moved; the resulting speed change is sent on the
// next frame.
void NavSystem::UpdateArrival(NavAgent& agent) {
    const dtCrowdAgent& a = crowd_->Agent(agent);
    bool arrived = false;
    if (agent.hasDestination_ && a.targetState == DT_CROWDAGENT_TARGET_VALID) {
        if (a.ncorners == 0) {
            arrived = true;
        } else if (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) {
            // The corner list is short and reaches the target only when its last corner has the
            // end flag; without it the agent has not arrived. Corners 1 m away and 0.5 m further
            // give 1.5, which is an arrival for a stopping distance of 2.
            float left = Distance(ToVector(a.npos), ToVector(a.cornerVerts));
            for (int i = 1; i < a.ncorners; ++i) {
                left += Distance(ToVector(&a.cornerVerts[(i - 1) * 3]),
                                 ToVector(&a.cornerVerts[i * 3]));
            }
            arrived = left <= agent.stoppingDistance;
        }
    }
    agent.arrived_ = arrived;
}

}  // namespace engine
