/*
 * Start checks the build variant once and swaps the sprite only if the object has an Image;
 * without one nothing happens.
 */
#include "ad/ChangeImageForAMAZON.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/BuildInfo.h"
#include "engine/ui/Image.h"

namespace vantry {

void ChangeImageForAMAZON::Start() {
    if (engine::BuildInfo::BuildVariant() != engine::BuildInfo::Variant::AmazonStore) return;
    if (auto* image = GetComponent<engine::Image>()) image->sprite = amazonVersionSprite;
}

}  // namespace vantry
