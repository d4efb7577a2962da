/*
 * Builds a screen for trying the adverts by hand: one canvas with buttons and labels, and the
 * components that give them something to do. EnsureAdController comes first, so the advertising
 * facade and its network exist before the panel that uses them. The widgets are then made one by
 * one and handed to AdNetworkTest, OpenGDPRSettings, ShareRefs, RateApp and OpenURL as references,
 * with the whole build inside one BuildScope.
 */
#include "scenes/ad/AdTestScene.h"

#include "ad/AdNetworkTest.h"
#include "ad/OpenGDPRSettings.h"
#include "ad/OpenURL.h"
#include "ad/RateApp.h"
#include "ad/ShareRefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ad/AdRig.h"
#include "scenes/ad/ConsentTemplates.h"
#include "scenes/ui/UiKit.h"

namespace vantry::scenes {

using engine::Color;
using engine::SceneObject;
using ui::MakeButton;
using ui::MakeText;

void BuildAdTestScene(engine::Scene& scene) {
    // Components made in this scope wake when it ends, by which time the button and text
    // references below are filled in.
    engine::BuildScope build;
    EnsureAdController(scene);
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();

    SceneObject& canvas = scene.CreateObject("AdTest Canvas");
    ui::MakeCanvas(canvas).scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // The backdrop covers the canvas and takes no pointer hits, so it can't swallow a press.
    ui::MakeImage(canvas, "Backdrop", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f},
                  Color{0.18f, 0.2f, 0.26f, 1.0f})
        .raycastTarget = false;
    MakeText(canvas, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {1400.0f, 100.0f}, 64,
             "Advertising test");

    auto& panel = canvas.AddComponent<AdNetworkTest>();
    panel.showTestScreenButton = &MakeButton(canvas, "TestScreen", {0.5f, 1.0f}, {0.0f, -230.0f},
                                             {620.0f, 110.0f}, "SDK test screen");
    // The two advert columns are centred at -360 and 360; buttons 620 wide leave 100 between them,
    // labels 700 wide leave 20.
    panel.interstitialButton = &MakeButton(canvas, "Interstitial", {0.5f, 1.0f}, {-360.0f, -380.0f},
                                           {620.0f, 110.0f}, "Interstitial");
    panel.interstitialText = &MakeText(canvas, "InterstitialText", {0.5f, 1.0f}, {-360.0f, -480.0f},
                                       {700.0f, 70.0f}, 40);
    panel.incentivizedButton = &MakeButton(canvas, "Incentivized", {0.5f, 1.0f}, {360.0f, -380.0f},
                                           {620.0f, 110.0f}, "Rewarded video");
    panel.incentivizedText =
        &MakeText(canvas, "IncentivizedText", {0.5f, 1.0f}, {360.0f, -480.0f}, {700.0f, 70.0f}, 40);

    auto& consent = canvas.AddComponent<OpenGDPRSettings>();
    // Looked up by name at build time, so the template must be registered by now: RegisterAll does
    // that at start, and EnsureMobileAdNetwork does it before making a network.
    consent.GDPRConsentWindowWithRestartWindow =
        engine::Engine::Current().Templates().Find(kConsentSettingsWindowTemplate);
    consent.openGDPRSettingsButton =
        &MakeButton(canvas, "Consent", {0.5f, 1.0f}, {0.0f, -620.0f}, {620.0f, 110.0f}, "Consent");

    // The outside links, in a row along the bottom.
    auto& share = canvas.AddComponent<ShareRefs>();
    share.title = "Vantry";
    // Links are 260 wide and 280 apart, which leaves gaps of 20; another one would go at x 800.
    share.twitterButton = &MakeButton(canvas, "Twitter", {0.5f, 0.0f}, {-600.0f, 120.0f},
                                      {260.0f, 100.0f}, "Twitter");
    share.facebookButton = &MakeButton(canvas, "Facebook", {0.5f, 0.0f}, {-320.0f, 120.0f},
                                       {260.0f, 100.0f}, "Facebook");
    share.vkButton =
        &MakeButton(canvas, "VK", {0.5f, 0.0f}, {-40.0f, 120.0f}, {260.0f, 100.0f}, "VK");
    engine::Button& rate =
        MakeButton(canvas, "Rate", {0.5f, 0.0f}, {240.0f, 120.0f}, {260.0f, 100.0f}, "Rate");
    rate.GetSceneObject().AddComponent<RateApp>();
    engine::Button& site =
        MakeButton(canvas, "Site", {0.5f, 0.0f}, {520.0f, 120.0f}, {260.0f, 100.0f}, "Site");
    auto& link = site.GetSceneObject().AddComponent<OpenURL>();
    link.url = "https://www.vantry.org/";
    link.button = &site;
}

}  // namespace vantry::scenes
