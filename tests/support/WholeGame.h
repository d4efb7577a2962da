#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "support/TestFiles.h"

struct SDL_Window;
namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry::test {

class VirtualPad;

// The whole game as `vantry` builds it, for tests that play it as a player does:
//
//   - started like the command line: `WholeGame game;` is a plain start at the menu,
//     `WholeGame game(folder, {"--mission", "1"})` starts mission 1 (any of vantry's flags;
//     the data folder is the harness's own, and the seed 1 unless --seed gives another);
//   - the same services, every registered scene and the data built into the program;
//   - a real data folder (save file and settings): a fresh one per game by default, or a
//     TempDir the test holds, which outlives the game, so a second WholeGame on the same folder
//     is a restart (the first one quits as the game does: OnApplicationQuit, then the save);
//   - stepped by hand with a fixed frame time; the wall clock (the free prize's) moves with the
//     frames from a fixed moment;
//   - input only through SDL's event queue, the path a player's devices take: keys, mouse
//     clicks and touch taps are pushed as SDL events, a game controller is one of SDL's virtual
//     pads. They arrive with the next frame's event pump and go on to the virtual buttons and
//     the user interface's pointer dispatch, so a covered button is not hit.
//   - headless: SDL's offscreen video driver (a hidden 1280×720 window the pointer events
//     belong to), silent sound, the null renderer; the browser is replaced by a recorder.
//
// One game at a time, like engines. Every input helper steps the frames it needs (a press is a
// frame down and a frame up); StepUntil reports what was on screen when it gives up.
class WholeGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The screen, in pixels (origin at the lower-left corner, as the user interface's).
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // A first launch: its own empty data folder.
    explicit WholeGame(const std::vector<std::string>& args = {});
    // A launch on `folder`, which the test keeps.
    explicit WholeGame(const TempDir& folder, const std::vector<std::string>& args = {});
    ~WholeGame();
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    engine::Engine& Engine() { return *engine_; }
    const std::string& DataDir() const { return dataDir_; }
    // The name of the scene on screen.
    std::string SceneName();

    // Time.
    void Step(int frames = 1);
    // Steps until `condition` holds and returns true; after `maxFrames` frames without it, a
    // test failure naming `what` and listing what the screen shows, and false.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames, std::string_view what);
    int Frames() const { return frames_; }
    // Quits as closing the window does (OnApplicationQuit: the save file is written); the
    // destructor quits when no one did.
    void Quit();

    // Keyboard, by key position.
    void KeyDown(SDL_Scancode key);
    void KeyUp(SDL_Scancode key);
    void Press(SDL_Scancode key, int times = 1);
    // A touch (finger down, a frame, up, a frame) or a left mouse click (the same with the
    // mouse) at a screen point, or at the middle of a widget as it is laid out now.
    void Tap(const engine::Vector2& screen);
    void Tap(engine::SceneObject& widget);
    void Click(const engine::Vector2& screen);
    void Click(engine::SceneObject& widget);
    // Taps the visible button found by FindButton; a test failure when there is none.
    bool Tap(std::string_view button);
    // A finger put down at `from`, moved to `to` over `frames` frames, and lifted there.
    void Drag(const engine::Vector2& from, const engine::Vector2& to, int frames = 10);
    // The middle of a widget as it is laid out now, in screen pixels.
    static engine::Vector2 CentreOf(engine::SceneObject& widget);
    // A game controller (plugged in on first use): a button pressed and let go (`times` over),
    // or held down and let go later (seen with the next frame); the left stick held at x, y
    // (-1..1, y up) until moved again.
    void PadButton(SDL_GameControllerButton button, int times = 1);
    void PadButtonDown(SDL_GameControllerButton button);
    void PadButtonUp(SDL_GameControllerButton button);
    void Stick(float x, float y);

    // Answers every consent dialog showing (a first launch asks) with its Yes or No, then
    // closes its answer page. Returns how many dialogs were answered.
    int AnswerConsent(bool accept);
    // Lets a bot (the one of `vantry --autoplay`, an input source like a keyboard that taps
    // through the pointer dispatch) play the mission on screen until its win or loss screen
    // shows, then takes it away, so the test decides what to press there. Returns whether the
    // mission was won; a test failure when no end came within `maxFrames`.
    bool PlayToTheEnd(int maxFrames = 60 * 60 * 6);
    // The bot of `vantry --mission all` wins `missions` (catalogue indexes, in this order)
    // through the real menu and its win screens, back at the menu after the last: coins and
    // progress earned as a player earns them. False, with a test failure carrying the bot's
    // lines, when a mission was not won.
    bool WinByBot(const std::vector<int>& missions);
    // What stands between a mission's start and its play, as a player gets past it: the ad
    // break's count-down (waited out), the advert (closed by its close button once it shows),
    // the description pages (each closed with OK). True once nothing of it is left; a test
    // failure when it is still there after `maxFrames`.
    bool GetToPlay(int maxFrames = 60 * 30);
    // The win or the loss screen of the mission on screen shows.
    bool WinShown();
    bool LossShown();

    // What the player sees. A widget is visible when it is active in the hierarchy under an
    // enabled canvas (it may still be covered by another). `path` is an object's name, or the
    // end of its path of names ("WinScreen/Next"); the first visible match in scene order, or
    // null.
    template <class Widget>
    Widget* Find(std::string_view path) {
        for (Widget* w : engine::FindObjectsOfType<Widget>()) {
            if (IsVisible(*w) && PathEndsWith(w->GetSceneObject(), path)) return w;
        }
        return nullptr;
    }
    engine::Button* FindButton(std::string_view path);
    // The name of the widget with the keyboard and pad focus, or "(none)".
    static std::string Focused();
    static bool IsVisible(const engine::Behaviour& widget);
    static bool PathEndsWith(const engine::SceneObject& object, std::string_view path);
    // A visible text containing `text`, or null.
    engine::Text* FindVisibleText(std::string_view text);
    // Every visible text and button, one a line (for failure messages).
    std::string DescribeScreen();

    // The files on disk, as the game left them by now. The save file's records as a tree (see
    // SaveRecordCodec), nullopt without a readable file; the fields of the record whose stored
    // type name ends with `record` ("MoneySaveData"), null when there is none.
    std::optional<nlohmann::ordered_json> SaveFile() const;
    nlohmann::ordered_json SavedRecord(std::string_view record) const;
    // The settings store's file as JSON; an empty object without one.
    nlohmann::json PrefsFile() const;
    // The web pages the game asked the browser to open.
    const std::vector<std::string>& OpenedPages() const { return pages_; }

private:
    void Start(const std::vector<std::string>& args);
    void PushKey(Uint32 type, SDL_Scancode key);
    void PushFinger(Uint32 type, const engine::Vector2& screen);
    void PushMouseButton(Uint32 type, const engine::Vector2& screen);
    VirtualPad& Pad();

    std::optional<TempDir> ownFolder_;
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<VirtualPad> pad_;
    std::vector<std::string> pages_;
    std::chrono::system_clock::time_point wallClock_;
    int frames_ = 0;
};

}  // namespace vantry::test
