/*
 * Turns the state of a shop's buy button into a localized text, checking each frame but writing
 * the text only when the state changes.
 */
#include "menu/customization/ShopItemState.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

void ShopItemState::OnEnable() {
    shown_ = State::Unknown;  // the language may have changed meanwhile
}

void ShopItemState::LateUpdate() {
    if (!buyButton || !stateText) return;
    // Activity is tested first because the shops set interactability from the coins even for owned
    // items, whose button is hidden; an owned item would otherwise read as for sale.
    const State state = !buyButton->GetSceneObject().ActiveSelf() ? State::Owned
                        : buyButton->IsInteractable()             ? State::ForSale
                                                                  : State::TooDear;
    if (state == shown_) return;
    shown_ = state;
    const char* key = state == State::Owned     ? "shopOwned"
                      : state == State::ForSale ? "shopForSale"
                                                : "shopTooDear";
    stateText->SetText(engine::Localization::Get(key));
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
