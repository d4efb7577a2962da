/*
 * Start joins the shared store prefix and playMarketBundle into a link, which the click handler
 * keeps as its own copy.
 */
#include "ad/CrossPromoRef.h"

#include "ad/ShareRefs.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"

namespace vantry {

void CrossPromoRef::Start() {
    const std::string url = ShareRefs::ANDROID_URL_CONSTANT_PART + playMarketBundle;
    button->onClick.AddListener([url] { engine::Browser::Open(url); });
    GetSceneObject().SetActive(false);
}

}  // namespace vantry
