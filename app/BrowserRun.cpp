#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FrameClock.h"
#include "Runs.h"
#include "ad/MobileAdNetwork.h"
#include "ad/PennyloftAdManager.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/ads/HostPage.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry {
namespace {

// Everything the browser's frames need, kept for the life of the page.
struct BrowserRun {
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::Window> window;
    engine::SdlEventPump* pump = nullptr;
    StartTime start;
    FrameClock clock;
    float frameTime = 0.0f;  // the first frame steps no time: loading the scene is not play
    long frames = 0;
    // The time the engine's own work took, for the page's measurements.
    double stepSecondsSinceReset = 0.0;
    long framesSinceReset = 0;
};

BrowserRun* gRun = nullptr;

void Frame(void* arg) {
    BrowserRun& run = *static_cast<BrowserRun*>(arg);
    if (run.engine->QuitRequested() || run.pump->QuitRequested()) {
        emscripten_cancel_main_loop();
        engine::Log::Info("the game has ended; reload the page to play again");
        return;
    }
    const auto before = std::chrono::steady_clock::now();
    run.engine->Step(run.frameTime);
    run.stepSecondsSinceReset +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    ++run.framesSinceReset;
    if (run.frames++ == 0) {
        engine::Log::Info(
            "first frame on screen {:.0f} ms after start",
            std::chrono::duration<double, std::milli>(StartTime::clock::now() - run.start).count());
        EM_ASM({
            if (Module["vantryReady"]) Module["vantryReady"]();
        });
    }
    run.frameTime = run.clock.Tick();
}

}  // namespace

int RunInBrowser(std::unique_ptr<engine::Engine> engine, std::shared_ptr<engine::Window> window,
                 engine::SdlEventPump& pump, StartTime start) {
    gRun = new BrowserRun{std::move(engine), std::move(window), &pump, start, FrameClock{}};
    // 0: at the browser's own pace; false: return now rather than unwind this stack.
    emscripten_set_main_loop_arg(Frame, gRun, 0, false);
    return 0;
}

}  // namespace vantry

// What the page calls (web/index.html through Module.ccall).
extern "C" {

// A host-page message: method(argument) for the object named `object`. 0 delivered, 1 kept
// until the object can take it, 2 refused, 3 the game is not running yet.
EMSCRIPTEN_KEEPALIVE int vantry_host_message(const char* object, const char* method,
                                             const char* argument) {
    if (!vantry::gRun) return 3;
    switch (engine::HostPage::Send(object ? object : "", method ? method : "",
                                   argument ? argument : "")) {
        case engine::HostPage::Delivery::Delivered:
            return 0;
        case engine::HostPage::Delivery::Kept:
            return 1;
        case engine::HostPage::Delivery::Refused:
            return 2;
    }
    return 2;
}

// The page is being hidden or left: the game saves as it would when quitting.
EMSCRIPTEN_KEEPALIVE void vantry_page_hidden() {
    if (vantry::gRun) vantry::gRun->engine->SendApplicationQuit();
}

// Milliseconds of engine work per frame since the last call (the browser's own painting and
// waiting for the display are not in it), and then starts counting anew. -1 before a frame.
EMSCRIPTEN_KEEPALIVE double vantry_take_frame_milliseconds() {
    if (!vantry::gRun || vantry::gRun->framesSinceReset == 0) return -1.0;
    const double ms = 1000.0 * vantry::gRun->stepSecondsSinceReset / vantry::gRun->framesSinceReset;
    vantry::gRun->stepSecondsSinceReset = 0.0;
    vantry::gRun->framesSinceReset = 0;
    return ms;
}

// What the page, tools and tests may read of the running game, as JSON text: the scene, the
// frames played, the size it draws at, the time scale and audio pause, the web pacing's counters,
// the coins and the stored consent. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vantry_state_json() {
    static std::string text;
    nlohmann::json state;
    state["running"] = vantry::gRun != nullptr;
    if (vantry::gRun) {
        state["scene"] = vantry::gRun->engine->Scenes().ActiveScene().Name();
        state["frames"] = vantry::gRun->frames;
        state["timeScale"] = engine::Time::TimeScale();
        state["audioPaused"] = engine::AudioListener::IsPaused();
        state["keptHostMessages"] = engine::HostPage::KeptCount();
        state["drawable"] = {vantry::gRun->window->DrawableWidth(),
                             vantry::gRun->window->DrawableHeight()};
        if (engine::Ref<vantry::PennyloftAdManager> pacing =
                vantry::PennyloftAdManager::Instance()) {
            state["pacing"] = {{"eventsPerAd", pacing->EventsPerAd()},
                               {"adInterval", pacing->AdIntervalSeconds()},
                               {"adFreeInterval", pacing->AdFreeIntervalSeconds()},
                               {"adsCounter", pacing->AdsCounter()},
                               {"seconds", pacing->Seconds()},
                               {"showing", pacing->IsShowing()}};
        }
        // The people on the nav mesh, and how many of them walk: Detour at work in the browser.
        int agents = 0, onMesh = 0, moving = 0;
        for (engine::NavAgent* agent : engine::FindObjectsOfType<engine::NavAgent>()) {
            ++agents;
            if (!agent->IsOnNavMesh()) continue;
            ++onMesh;
            if (glm::length(agent->Velocity()) > 0.1f) ++moving;
        }
        state["nav"] = {{"agents", agents}, {"onMesh", onMesh}, {"moving", moving}};
        vantry::GameData* data = vantry::GameData::Instance().Get();
        if (data && data->moneyData) state["money"] = data->moneyData->Money();
        if (engine::Prefs::HasKey(vantry::MobileAdNetwork::GDPR_CONSENT_GIVEN_STRING))
            state["consent"] =
                engine::Prefs::GetInt(vantry::MobileAdNetwork::GDPR_CONSENT_GIVEN_STRING);
    }
    text = state.dump();
    return text.c_str();
}

// Where the pressable button labelled `label` is on the page, as JSON {"x":…,"y":…} in CSS
// pixels of the canvas (its centre), or "null" when no such button is on screen. Lets tests
// and tools press the interface through the real pointer events wherever its layout puts it.
EMSCRIPTEN_KEEPALIVE const char* vantry_button_at(const char* label) {
    static std::string text;
    text = "null";
    if (!vantry::gRun || !label) return text.c_str();
    engine::Window& window = *vantry::gRun->window;
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window.Handle(), &pointsWide, &pointsHigh);
    const float scale =
        pointsWide > 0 ? static_cast<float>(window.DrawableWidth()) / pointsWide : 1;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        const engine::Text* caption = button->GetComponentInChildren<engine::Text>();
        if (!button->IsInteractable() || !caption || caption->GetText() != label) continue;
        // Screen rects run from the bottom left, in drawable pixels.
        const engine::Vector2 centre =
            engine::RectTransform::Require(button->GetSceneObject()).ScreenRect().Center();
        text =
            nlohmann::json{{"x", centre.x / scale},
                           {"y", (static_cast<float>(window.DrawableHeight()) - centre.y) / scale}}
                .dump();
        break;
    }
    return text.c_str();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
