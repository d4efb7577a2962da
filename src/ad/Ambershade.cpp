/*
 * Start switches off the object itself; the press handler is empty.
 */
#include "ad/Ambershade.h"

#include "engine/core/SceneObject.h"

namespace vantry {

void Ambershade::Start() {
    GetSceneObject().SetActive(false);
}

void Ambershade::OnPointerDown(engine::PointerEventData&) {}

}  // namespace vantry
