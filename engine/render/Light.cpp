/*
 * Registers a light with the render system when it is enabled and unregisters it on disable or
 * destruction if its registry pointer is set.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Light::~Light() {
    if (registry_) registry_->Unregister(*this);
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Register(*this);
}

void Light::OnDisable() {
    if (registry_) registry_->Unregister(*this);
}

}  // namespace engine
