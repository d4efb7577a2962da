#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "menu/customization/CustomizationItem.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// A skin: the texture put on the hero's body (its material's "_MainTex").
class Skin final : public CustomizationItem {
public:
    std::shared_ptr<engine::Texture> playerSkin;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
