/*
 * Registers itself as the layoutElement_ of its object's RectTransform, added if missing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Awake() {
    RectTransform::Require(GetSceneObject()).layoutElement_ = this;
}

}  // namespace engine
