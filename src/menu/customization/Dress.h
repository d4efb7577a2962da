#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "menu/customization/CustomizationItem.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// A hat: one of the hat models under the hero's "Husks" object, chosen by name.
class Dress final : public CustomizationItem {
public:
    // Name of the hat's child object under "Husks"; empty means no hat is worn.
    std::string dressName;
    // When set, the hat's renderer gets a fresh copy of it; null keeps the model's own.
    std::shared_ptr<engine::Material> material;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
