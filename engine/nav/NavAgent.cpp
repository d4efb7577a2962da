/*
 * Looks up the navigation system when the agent is enabled, joins its list, and forwards requests
 * and queries to it. A negative `listIndex_` means the agent is in no list; the queries then give
 * their no-path answers without touching `system_`, which may be null.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"

namespace engine {

void NavAgent::OnEnable() {
    system_ = Engine::Current().GetSystem<NavSystem>();
    if (!system_) {
        Log::Warning("nav agent on '{}' has no navigation system to join; it will not move",
                     Name());
        return;
    }
    system_->AddAgent(*this);
}

void NavAgent::OnDisable() {
    // An agent that found no system on enabling has no list entry, so there is nothing to remove.
    if (system_ && listIndex_ >= 0) system_->RemoveAgent(*this);
}

bool NavAgent::SetDestination(const Vector3& point) {
    if (!IsOnNavMesh()) {
        Log::Debug("nav agent on '{}' is not on the nav mesh; SetDestination ignored", Name());
        return false;
    }
    return system_->SetDestination(*this, point);
}

Vector3 NavAgent::Destination() const {
    return hasDestination_ ? destination_ : GetTransform().Position();
}

void NavAgent::SetStopped(bool stopped) {
    if (!IsOnNavMesh()) {
        Log::Debug("nav agent on '{}' is not on the nav mesh; SetStopped({}) ignored", Name(),
                   stopped);
        return;
    }
    system_->SetStopped(*this, stopped);
}

float NavAgent::RemainingDistance() const {
    return listIndex_ >= 0 ? system_->RemainingDistance(*this) : 0.0f;
}

bool NavAgent::RemainingDistanceBelow(float distance) const {
    // Off the list the distance counts as 0, so the answer is true for 0.5 and false for 0.
    return listIndex_ >= 0 ? system_->RemainingDistanceBelow(*this, distance) : 0.0f < distance;
}

bool NavAgent::HasPath() const {
    return listIndex_ >= 0 && system_->HasPath(*this);
}

bool NavAgent::PathPending() const {
    return listIndex_ >= 0 && system_->PathPending(*this);
}

Vector3 NavAgent::Velocity() const {
    return listIndex_ >= 0 ? system_->Velocity(*this) : Vec3::Zero;
}

bool NavAgent::Warp(const Vector3& position) {
    // Asks for a list entry but not for a place on the mesh, because warping is a way to get onto
    // it.
    if (!IsActiveAndEnabled() || listIndex_ < 0) {
        Log::Debug("nav agent on '{}' is not active and enabled; Warp ignored", Name());
        return false;
    }
    return system_->Warp(*this, position);
}

bool NavAgent::IsOnNavMesh() const {
    return listIndex_ >= 0 && system_->IsOnNavMesh(*this);
}

}  // namespace engine
