#include "scenes/ad/AdRig.h"

#include <nlohmann/json.hpp>

#include "ad/AdController.h"
#include "ad/MobileAdNetwork.h"
#include "ad/PennyloftAdManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "scenes/ad/ConsentTemplates.h"

namespace vantry::scenes {
namespace {

std::string ReadKey(const nlohmann::json& config, const char* field) {
    auto it = config.find(field);
    if (it == config.end()) {
        engine::Log::Warning("{}: no \"{}\"", kAdNetworkConfigAsset, field);
        return {};
    }
    if (!it->is_string()) {
        engine::Log::Warning("{}: \"{}\" is not text", kAdNetworkConfigAsset, field);
        return {};
    }
    return it->get<std::string>();
}

// The registered singleton, or else one already made in `scene` whose build has not ended yet
// (it registers when it wakes): asking twice in one build must not make two.
template <class T>
engine::Ref<T> Existing(engine::Scene& scene) {
    if (engine::Ref<T> registered = T::Instance()) return registered;
    return scene.FindObjectOfType<T>(true);
}

}  // namespace

AdNetworkConfig LoadAdNetworkConfig() {
    AdNetworkConfig config;
    const std::optional<std::string> text = engine::AssetFiles::Read(kAdNetworkConfigAsset);
    if (!text) {
        engine::Log::Warning("{} is missing; adverts will not load", kAdNetworkConfigAsset);
        return config;
    }
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Warning("{} is not a JSON object; adverts will not load",
                             kAdNetworkConfigAsset);
        return config;
    }
    config.androidAppKey = ReadKey(parsed, "AD_APP_KEY_ANDROID");
    config.amazonAppKey = ReadKey(parsed, "AD_APP_KEY_ANDROID_AMAZON");
    config.iosAppKey = ReadKey(parsed, "AD_APP_KEY_IOS");
    return config;
}

engine::Ref<MobileAdNetwork> EnsureMobileAdNetwork(engine::Scene& scene) {
    if (engine::Ref<MobileAdNetwork> existing = Existing<MobileAdNetwork>(scene)) return existing;
    engine::TemplateRegistry& templates = engine::Engine::Current().Templates();
    RegisterConsentTemplates(templates);
    const AdNetworkConfig config = LoadAdNetworkConfig();
    engine::BuildScope build;
    auto& network = scene.CreateObject("MobileAdNetwork").AddComponent<MobileAdNetwork>();
    network.AD_APP_KEY_ANDROID = config.androidAppKey;
    network.AD_APP_KEY_ANDROID_AMAZON = config.amazonAppKey;
    network.AD_APP_KEY_IOS = config.iosAppKey;
    network.GDPRConsentWindow = templates.Find(kConsentWindowTemplate);
    return &network;
}

engine::Ref<AdController> EnsureAdController(engine::Scene& scene,
                                             const engine::Ref<IAdNetwork>& network) {
    if (engine::Ref<AdController> existing = Existing<AdController>(scene)) return existing;
    // The facade would take the mobile network before its first frame anyway; handing it over
    // now lets reward buttons built in the same scene subscribe to it when they are enabled,
    // which comes before any first frame.
    engine::Ref<IAdNetwork> used = network ? network : EnsureMobileAdNetwork(scene);
    engine::BuildScope build;
    auto& controller = scene.CreateObject("AdController").AddComponent<AdController>();
    controller.ad = used;
    return &controller;
}

engine::Ref<PennyloftAdManager> EnsureWebAdPacing(engine::Scene& scene) {
    if (engine::BuildInfo::BuildVariant() != engine::BuildInfo::Variant::WebPortal) return nullptr;
    if (engine::Ref<PennyloftAdManager> existing = Existing<PennyloftAdManager>(scene))
        return existing;
    engine::BuildScope build;
    return &scene.CreateObject(kWebAdPacingObject).AddComponent<PennyloftAdManager>();
}

}  // namespace vantry::scenes
