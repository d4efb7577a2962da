/*
 * Enters the shadow in the render system when enabled, if there is one; a null registry_ makes
 * removal a no-op.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderSystem.h"

namespace engine {

BlobShadow::~BlobShadow() {
    if (registry_) registry_->Unregister(*this);
}

void BlobShadow::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Register(*this);
}

void BlobShadow::OnDisable() {
    if (registry_) registry_->Unregister(*this);
}

}  // namespace engine
