#include "ad/Ambershade.h"

#include "engine/core/SceneObject.h"

void Ambershade::Start() {
    GetSceneObject().SetActive(false);
}

void Ambershade::OnPointerDown(engine::PointerEventData&) {}
