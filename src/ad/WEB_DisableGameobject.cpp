/*
 * Start switches off the whole scene object, not just this component, in the web-portal variant.
 */
#include "ad/WEB_DisableGameobject.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/BuildInfo.h"

namespace vantry {

void WEB_DisableGameobject::Start() {
    if (engine::BuildInfo::BuildVariant() == engine::BuildInfo::Variant::WebPortal)
        GetSceneObject().SetActive(false);
}

}  // namespace vantry
