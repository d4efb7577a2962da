#pragma once

#include <string>
#include <vector>

#include "ad/AdController.h"
#include "ad/MobileAdNetwork.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "scenes/ad/AdRig.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAdSdk.h"
#include "support/UiClicks.h"

namespace vantry::test {

// A headless engine with the user interface, a scripted advertising SDK and a browser that
// only writes down the addresses it is asked to open. Build() makes the game's advert
// singletons as the scenes do (the mobile network with its configuration and consent dialog,
// and the ad facade); the first frame then starts them.
class AdsTest : public EngineTest {
protected:
    static constexpr const char* kConsentKey = MobileAdNetwork::GDPR_CONSENT_GIVEN_STRING;

    AdsTest() {
        sdk = &GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>();
        engine::Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~AdsTest() override {
        engine::Browser::ResetOpener();
        engine::BuildInfo::SetDevelopmentBuild(false);
        engine::BuildInfo::SetBuildVariant(engine::BuildInfo::Variant::Phone);
    }

    void Build() {
        engine::BuildScope build;
        scenes::EnsureAdController(ActiveScene());
    }
    MobileAdNetwork& Network() { return *MobileAdNetwork::Instance(); }

    // A press and release at the centre of `button`, through the pointer dispatch, as a player's
    // tap: it reaches the button only when nothing lies over it.
    void Click(const engine::Button& button) { ClickButton(button); }

    ScriptedAdSdk* sdk = nullptr;
    std::vector<std::string> opened;
};

}  // namespace vantry::test
