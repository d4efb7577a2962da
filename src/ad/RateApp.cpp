/*
 * Builds the store address once, at Start, from the prefix in ShareRefs and the application
 * identifier.
 */
#include "ad/RateApp.h"

#include <string>

#include "ad/ShareRefs.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "engine/platform/BuildInfo.h"
#include "engine/ui/Button.h"

namespace vantry {

void RateApp::Start() {
    const std::string url = ShareRefs::ANDROID_URL_CONSTANT_PART +
                            std::string(engine::BuildInfo::ApplicationIdentifier());
    // The Button must sit on this same object. The handler holds its own copy of the address.
    GetComponent<engine::Button>()->onClick.AddListener([url] { engine::Browser::Open(url); });
}

}  // namespace vantry
