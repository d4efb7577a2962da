#include "ad/WEB_DisableGameobject.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/BuildInfo.h"

void WEB_DisableGameobject::Start() {
    if (engine::BuildInfo::BuildVariant() == engine::BuildInfo::Variant::WebPortal)
        GetSceneObject().SetActive(false);
}
