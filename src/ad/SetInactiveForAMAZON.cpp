/*
 * Start switches off the whole scene object, not just this component, in the Amazon store variant.
 */
#include "ad/SetInactiveForAMAZON.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/BuildInfo.h"

namespace vantry {

void SetInactiveForAMAZON::Start() {
    if (engine::BuildInfo::BuildVariant() == engine::BuildInfo::Variant::AmazonStore)
        GetSceneObject().SetActive(false);
}

}  // namespace vantry
