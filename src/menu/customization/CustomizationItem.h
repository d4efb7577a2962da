#pragma once

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// What every buyable look item has: whether the player owns it and its price. Only its kinds
// (Skin, Dress) are made.
class CustomizationItem {
public:
    bool bought = false;
    int price = 0;  // coins

protected:
    CustomizationItem() = default;
    ~CustomizationItem() = default;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
