/*
 * Answers a component's questions from its owner, so SetName renames the whole object, and passes
 * a behaviour's enabling to Lifecycle and its routines to the engine's scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
const std::string& Component::Tag() const {
    return owner_->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}
const std::string& Component::Name() const {
    return owner_->Name();
}
void Component::SetName(std::string name) {
    owner_->SetName(std::move(name));
}

Behaviour::~Behaviour() {
    // Without an engine there is no scheduler left to reach.
    if (!Engine::Exists()) return;
    if (live_) Lifecycle::Disable(*this);
    if (routineCount_ > 0) Engine::Current().Routines().StopAll(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneObject& o = GetSceneObject();
    // Until the object is awake and active, only the flag changes.
    if (!IsAwake() || o.IsDormant() || !o.ActiveInHierarchy()) return;
    if (enabled) {
        Lifecycle::Enable(*this);
    } else {
        Lifecycle::Disable(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return live_;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(*this, handle);
}

void Behaviour::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

void Behaviour::RunStartAgain() {
    // Set before Start, so that an entry still queued for Engine::RunStarts is skipped instead of
    // starting the behaviour twice.
    started_ = true;
    Start();
}

}  // namespace engine
