#pragma once

#include "engine/core/Object.h"
#include "menu/customization/CustomizationDressController.h"

namespace engine {
class Transform;
}

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// The hat shop: sells the hats (`tusks`) of the customization data on the menu's model, whose
// hat models are the children of the "Husks" object under the hat mount.
class CustomizationHatController : public CustomizationDressController {
public:
    // Scene data; when left empty, the child "Husks" of dressTransform.
    engine::Ref<engine::Transform> tuskTransform;

    bool IsBought(int hatNum) const override;
    // Hides every hat model, then shows hat `hatNum` (none for a hat without a name).
    void InstantiateDress(int hatNum) override;
    void SetInitialDress() override;
    void BuyDress() override;
    bool CheckIfPlayerHasMoneyForBuying() const override;
    int GetDressPrice() const override;
    void SetDressAsCurrent(int dressNumber, bool dressBought) override;
    int GetDressArrayLength() const override;

protected:
    // Hides every hat model, then the shop's own step, which shows the hat worn.
    void Start() override;

private:
    void FindTuskTransform();
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
