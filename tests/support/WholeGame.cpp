/*
 * Starts the game inside the test process and drives it frame by frame. Start resets process-wide
 * state, puts in a hand-moved clock and a recording browser, then opens a hidden window, the
 * engine and the first scene. Input helpers push SDL events or set the virtual pad's state, and
 * Step lets the engine take them in, so an input has no effect until a frame has run. Lookups such
 * as FindButton read the live scene, and the save and settings readers go to the disk. The
 * destructor takes everything down in a fixed order.
 */
#include "support/WholeGame.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameStart.h"
#include "Services.h"
#include "ad/AdBreakScreen.h"
#include "bot/AutoplayRun.h"
#include "bot/MissionBot.h"
#include "data/SaveData.h"
#include "data/SaveFileFormat.h"
#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameStateFinish.h"
#include "scenes/SceneCatalog.h"
#include "support/VirtualPad.h"

namespace vantry::test {
namespace {

// A Monday morning, so the first frames are far from any hour's turn.
constexpr auto kFirstMoment =
    std::chrono::sys_days{std::chrono::year{2024} / 5 / 6} + std::chrono::hours{9};

// SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
// number on an error. Both of the latter fail the test here, so a lost input does not show up
// later as a puzzling timeout.
void Push(SDL_Event event) {
    if (SDL_PushEvent(&event) != 1) ADD_FAILURE() << "SDL refused an event: " << SDL_GetError();
}

}  // namespace

bool WholeGame::IsVisible(const engine::Behaviour& widget) {
    if (!widget.IsActiveAndEnabled()) return false;
    // A canvas can be disabled while its object stays active, so being active in the hierarchy is
    // not enough. The walk starts at the widget's own object and checks the canvases of all its
    // ancestors, not just the nearest.
    for (const engine::SceneObject* o = &widget.GetSceneObject(); o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<engine::Canvas>();
            canvas && !canvas->IsActiveAndEnabled())
            return false;
    }
    return true;
}

// Compares whole names from the right while climbing the parents: for "WinScreen/Next" the object
// must be called Next and its parent WinScreen, so "Screen/Next" does not match. Running out of
// parents first gives false; an empty path matches any object.
bool WholeGame::PathEndsWith(const engine::SceneObject& object, std::string_view path) {
    const engine::SceneObject* at = &object;
    while (!path.empty()) {
        if (!at) return false;
        const std::size_t slash = path.rfind('/');
        const std::string_view name =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (at->Name() != name) return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
        at = at->Parent();
    }
    return true;
}

engine::Vector2 WholeGame::CentreOf(engine::SceneObject& widget) {
    // Without this, a widget shown or moved since the last layout would give an outdated
    // rectangle.
    engine::UiSystem::Get().UpdateLayout();
    return engine::RectTransform::Require(widget).ScreenRect().Center();
}

WholeGame::WholeGame(const std::vector<std::string>& args) {
    ownFolder_.emplace();
    dataDir_ = ownFolder_->Path();
    Start(args);
}

// Takes just the path and leaves `ownFolder_` empty, so the caller's folder must outlive this
// game.
WholeGame::WholeGame(const TempDir& folder, const std::vector<std::string>& args)
    : dataDir_(folder.Path()) {
    Start(args);
}

void WholeGame::Start(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) throw std::invalid_argument("WholeGame: " + parsed.error);
    LaunchOptions options = parsed.options;
    // Set after parsing, so the harness's folder wins over one given in `args`.
    options.dataDir = dataDir_;
    // Repeatable unless the test asks for another seed.
    if (!options.seed) options.seed = 1;

    // What a new process starts with; the game then applies its stored settings itself.
    engine::Localization::ResetForTests();
    engine::QualitySettings::ResetForTests();
    engine::Prefs::Reload();
    wallClock_ = kFirstMoment;
    // In place before the engine exists, so the first scene already opens at the fixed moment.
    // This source and the browser opener below capture `this`, which is why the destructor must
    // reset both.
    engine::Clock::SetSource([this] { return wallClock_; });
    engine::Browser::SetOpener([this](const std::string& url) {
        pages_.push_back(url);
        return true;
    });
    const std::uint32_t seed = ApplyPlatformOptions(options);

    // The pointer events belong to a window; the offscreen driver needs no display. Its window
    // never has the keyboard focus a player's window has, and SDL drops the pads' events of a
    // program without focus unless told otherwise.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("WholeGame: no SDL video: ") + SDL_GetError());
    // Remembered apart from `window_`, so the destructor gives back the video subsystem only if it
    // was started.
    videoStarted_ = true;
    window_ = SDL_CreateWindow("Vantry", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("WholeGame: no window: ") + SDL_GetError());

    engine_ = std::make_unique<engine::Engine>();
    AddServices(*engine_,
                {.devices = DeviceUse::InputOnly, .flakyAdverts = true, .advertSeed = seed});
    scenes::RegisterAll(*engine_);
    if (const int status = OpenFirstScene(*engine_, options); status != 0)
        throw std::runtime_error("WholeGame: the game did not start, status " +
                                 std::to_string(status));
}

// The order matters. The game quits while its scene and services still stand, the pad is unplugged
// while the engine is still there, and the window goes before SDL's video. The data folder, if it
// is our own, is deleted after this body, when the members are destroyed, so the save written on
// quitting still has a place to go.
WholeGame::~WholeGame() {
    if (engine_ && !engine_->QuitRequested()) engine_->Quit();
    pad_.reset();
    engine_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    engine::Browser::ResetOpener();
    engine::Clock::ResetSource();
    engine::Paths::SetDataDirOverride({});
}

std::string WholeGame::SceneName() {
    return engine_->Scenes().ActiveScene().Name();
}

void WholeGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Moved before the engine's step, so the frame sees its own new time. The step is 1/60 s
        // cut to the clock's tick: 3600 frames move it on by about a minute.
        wallClock_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<float>(kFrame));
        engine_->Step(kFrame);
        ++frames_;
    }
}

bool WholeGame::StepUntil(const std::function<bool()>& condition, int maxFrames,
                          std::string_view what) {
    // The condition is checked before each step and once more after the last one. One that already
    // holds costs no frame, and one that comes true in the very last frame still counts.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    if (condition()) return true;
    ADD_FAILURE() << "after " << maxFrames << " frames still not: " << what << "\nin scene '"
                  << SceneName() << "', the screen shows:\n"
                  << DescribeScreen();
    return false;
}

void WholeGame::Quit() {
    if (!engine_->QuitRequested()) engine_->Quit();
}

void WholeGame::PushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
}

void WholeGame::KeyDown(SDL_Scancode key) {
    PushKey(SDL_KEYDOWN, key);
}

void WholeGame::KeyUp(SDL_Scancode key) {
    PushKey(SDL_KEYUP, key);
}

// The frame between down and up lets the game see the key held; the one after the release keeps
// repeated presses apart. Two presses take four frames.
void WholeGame::Press(SDL_Scancode key, int times) {
    for (int i = 0; i < times; ++i) {
        KeyDown(key);
        Step();
        KeyUp(key);
        Step();
    }
}

void WholeGame::PushFinger(Uint32 type, const engine::Vector2& screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    // SDL gives touches as fractions of the window with y down, while `screen` is in pixels with y
    // up: (640, 180) becomes (0.5, 0.75).
    e.tfinger.x = screen.x / static_cast<float>(kWidth);
    e.tfinger.y = 1.0f - screen.y / static_cast<float>(kHeight);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(window_);
    Push(e);
}

void WholeGame::PushMouseButton(Uint32 type, const engine::Vector2& screen) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // Mouse events carry whole window pixels rather than fractions, again with y down: (640, 180)
    // becomes (640, 540).
    e.button.x = static_cast<int>(screen.x);
    e.button.y = kHeight - static_cast<int>(screen.y);
    Push(e);
}

void WholeGame::Tap(const engine::Vector2& screen) {
    PushFinger(SDL_FINGERDOWN, screen);
    Step();
    PushFinger(SDL_FINGERUP, screen);
    Step();
}

void WholeGame::Tap(engine::SceneObject& widget) {
    Tap(CentreOf(widget));
}

void WholeGame::Drag(const engine::Vector2& from, const engine::Vector2& to, int frames) {
    PushFinger(SDL_FINGERDOWN, from);
    Step();
    // With ten frames the first motion lies a tenth of the way along and the last one exactly on
    // `to`, so the finger lifts where it already is. The whole drag takes `frames` + 2 frames.
    for (int i = 1; i <= frames; ++i) {
        PushFinger(SDL_FINGERMOTION, from + (to - from) * (static_cast<float>(i) / frames));
        Step();
    }
    PushFinger(SDL_FINGERUP, to);
    Step();
}

void WholeGame::Click(const engine::Vector2& screen) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, screen);
    Step();
    PushMouseButton(SDL_MOUSEBUTTONUP, screen);
    Step();
}

// Sends a motion event with no button held and steps one frame.
void WholeGame::MoveMouse(const engine::Vector2& screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = static_cast<int>(screen.x);
    e.motion.y = kHeight - static_cast<int>(screen.y);
    Push(e);
    Step();
}

void WholeGame::Click(engine::SceneObject& widget) {
    Click(CentreOf(widget));
}

bool WholeGame::Tap(std::string_view button) {
    engine::Button* found = FindButton(button);
    if (!found) {
        ADD_FAILURE() << "no visible button '" << button << "' in scene '" << SceneName()
                      << "'; the screen shows:\n"
                      << DescribeScreen();
        return false;
    }
    Tap(found->GetSceneObject());
    return true;
}

// The first call plugs the pad in and costs one extra frame; later calls return the same pad at
// once. It stays plugged in until the destructor.
VirtualPad& WholeGame::Pad() {
    if (!pad_) {
        pad_ = std::make_unique<VirtualPad>();
        if (!pad_->Ok()) ADD_FAILURE() << "no virtual game controller: " << SDL_GetError();
        // The input hears of the new pad with the next frame's events.
        Step();
    }
    return *pad_;
}

void WholeGame::PadButton(SDL_GameControllerButton button, int times) {
    for (int i = 0; i < times; ++i) {
        PadButtonDown(button);
        Step();
        PadButtonUp(button);
        Step();
    }
}

void WholeGame::PadButtonDown(SDL_GameControllerButton button) {
    Pad().SetButton(button, true);
}

void WholeGame::PadButtonUp(SDL_GameControllerButton button) {
    Pad().SetButton(button, false);
}

void WholeGame::Stick(float x, float y) {
    VirtualPad& pad = Pad();
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
    // SDL's stick axis grows downwards, so up is negated: Stick(0, 1) sets the axis to -1.
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -y);
    Step();
}

int WholeGame::AnswerConsent(bool accept) {
    int answered = 0;
    // The No button marks an open question whichever answer is wanted. Closing an answer page may
    // bring up the next question, hence the loop; a question still showing after three answers is
    // a failure, so a stuck dialog cannot hang the test.
    while (FindButton("Question/No")) {
        if (answered == 3) {
            ADD_FAILURE() << "the consent dialog does not go:\n" << DescribeScreen();
            break;
        }
        if (!Tap(accept ? "Question/Yes" : "Question/No")) break;
        if (!Tap(accept ? "Accepted/Close" : "Declined/Close")) break;
        ++answered;
    }
    return answered;
}

// Each round deals with one obstacle, in the order advert, break, message, and looks again
// afterwards, as one may give way to another. A round that taps steps two frames, one that waits
// steps one. With nothing in the way at the start it returns true without stepping.
bool WholeGame::GetToPlay(int maxFrames) {
    const engine::Ref<GameMessage> message = engine::FindObjectOfType<GameMessage>();
    const engine::Ref<AdBreakScreen> adBreak = engine::FindObjectOfType<AdBreakScreen>();
    const auto shows = [](const engine::Ref<engine::SceneObject>& o) {
        return o && o->ActiveInHierarchy();
    };
    for (int frame = 0; frame < maxFrames; ++frame) {
        auto* sdk = engine_->GetSystem<engine::OnScreenAdSdk>();
        const engine::AdvertCard* card = sdk ? sdk->Card() : nullptr;
        if (card && card->IsOnScreen()) {
            const engine::Ref<engine::Button> close = card->CloseButton();
            // The advert may be up before its close button is; until then there is nothing to tap,
            // so time just passes.
            if (close && close->GetSceneObject().ActiveInHierarchy()) {
                Tap(close->GetSceneObject());
            } else {
                Step();
            }
        } else if (adBreak && shows(adBreak->window)) {
            Step();
        } else if (message && shows(message->messageObject) && message->closeButton) {
            Tap(message->closeButton->GetSceneObject());
        } else {
            return true;
        }
    }
    ADD_FAILURE() << "after " << maxFrames << " frames the mission's start still covers play:\n"
                  << DescribeScreen();
    return false;
}

// False as well when the scene has no such object, so it can be asked anywhere, the menu included.
bool WholeGame::WinShown() {
    auto* finish = engine::FindObjectOfType<GameStateFinish>();
    return finish && finish->winMenu && finish->winMenu->ActiveInHierarchy();
}

bool WholeGame::LossShown() {
    auto* loss = engine::FindObjectOfType<GameOverState>();
    return loss && loss->gameOverScreen && loss->gameOverScreen->ActiveInHierarchy();
}

bool WholeGame::PlayToTheEnd(int maxFrames) {
    // Found once: the mission's scene stays until someone leaves it.
    const engine::Ref<GameStateFinish> finish = engine::FindObjectOfType<GameStateFinish>();
    const engine::Ref<GameOverState> loss = engine::FindObjectOfType<GameOverState>();
    if (!finish || !loss) {
        ADD_FAILURE() << "no mission on screen, but scene '" << SceneName() << "'";
        return false;
    }
    const auto ended = [&] {
        return (finish->winMenu && finish->winMenu->ActiveInHierarchy()) ||
               (loss->gameOverScreen && loss->gameOverScreen->ActiveInHierarchy());
    };
    auto& input = *engine_->GetSystem<engine::InputSystem>();
    bot::MissionBot& player = input.AddSource<bot::MissionBot>(1u);
    // The result can be ignored: a timeout has already been recorded as a failure, and WinShown
    // below then gives false unless the win screen is up. The bot is removed in either case, so it
    // does not press anything on the end screen.
    StepUntil(ended, maxFrames, "the mission on screen ends with its win or loss screen");
    input.RemoveSource(player);
    return WinShown();
}

bool WholeGame::WinByBot(const std::vector<int>& missions) {
    bot::AutoplayOptions play;
    play.missions = missions;
    std::ostringstream lines;
    // Zero means that every mission was won. The bot's lines are kept in memory and printed only
    // on a failure.
    if (bot::RunAutoplay(*engine_, play, lines) == 0) return true;
    ADD_FAILURE() << "the bot did not win every mission:\n" << lines.str();
    return false;
}

engine::Button* WholeGame::FindButton(std::string_view path) {
    return Find<engine::Button>(path);
}

std::string WholeGame::Focused() {
    const engine::Selectable* s = engine::UiSystem::Get().Focus().Focused();
    return s ? s->GetSceneObject().Name() : "(none)";
}

// Matches any part of the text, with case: "Coins" is found in "Coins: 50" but not in "COINS". The
// first visible match is returned.
engine::Text* WholeGame::FindVisibleText(std::string_view text) {
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) {
        if (IsVisible(*t) && t->GetText().find(text) != std::string::npos) return t;
    }
    return nullptr;
}

std::string WholeGame::DescribeScreen() {
    std::ostringstream out;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!IsVisible(*b)) continue;
        const engine::SceneObject& o = b->GetSceneObject();
        // Names the button with its direct parent, as in "WinScreen/Next", a form that FindButton
        // and Tap accept as a path.
        out << "  button " << (o.Parent() ? o.Parent()->Name() + "/" : std::string()) << o.Name()
            << (b->IsInteractable() ? "" : " (not interactable)") << '\n';
    }
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) {
        if (IsVisible(*t) && !t->GetText().empty()) out << "  text \"" << t->GetText() << "\"\n";
    }
    return out.str();
}

std::optional<nlohmann::ordered_json> WholeGame::SaveFile() const {
    // A missing file is a normal answer, as before the first save, and gives nullopt quietly. A
    // file that is there but cannot be decoded also fails the test.
    const std::optional<std::string> bytes = ReadFile(dataDir_ + SaveData::savePath);
    if (!bytes) return std::nullopt;
    try {
        return SaveFileFormat::Read(*bytes);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the save file cannot be read: " << e.what();
        return std::nullopt;
    }
}

nlohmann::ordered_json WholeGame::SavedRecord(std::string_view record) const {
    const std::optional<nlohmann::ordered_json> tree = SaveFile();
    if (!tree || !tree->is_array()) return nullptr;
    for (const auto& r : *tree) {
        const std::string type = r.value("type", "");
        // The length check comes first because the subtraction below would wrap round for a type
        // name shorter than `record`. Only the end has to match, so "MoneySaveData" finds a type
        // name with a prefix before it; the first such record wins.
        if (type.size() >= record.size() &&
            type.compare(type.size() - record.size(), record.size(), record) == 0) {
            return r.at("fields");
        }
    }
    return nullptr;
}

nlohmann::json WholeGame::PrefsFile() const {
    const std::optional<std::string> text = ReadFile(dataDir_ + "/prefs.json");
    if (!text) return nlohmann::json::object();
    // Text that is not valid JSON makes parse throw, which ends the test with an error instead of
    // passing for empty settings.
    return nlohmann::json::parse(*text);
}

}  // namespace vantry::test
