/*
 * Appends itself to the layoutGroups_ of its object's RectTransform, added if missing.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() {
    RectTransform::Require(GetSceneObject()).layoutGroups_.emplace_back(this);
}

}  // namespace engine
