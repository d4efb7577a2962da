/*
 * Passes the per-layer culling distances to the camera on the same object at start; without a
 * camera it logs a warning and changes nothing.
 */
#include "world/CameraCullDistances.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace vantry {

void CameraCullDistances::Start() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("CameraCullDistances on '{}': the object has no Camera",
                             GetSceneObject().Name());
        return;
    }
    camera->SetLayerCullDistances(distances);
}

}  // namespace vantry
