#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"

union SDL_Event;

namespace engine {

// The one reader of SDL's event queue. At the start of every frame it takes every pending event
// and hands each one to the listeners, in the order they were added: the input sources and the
// window (quit, resize, focus). Add it before every other system, the InputSystem included, so
// the frame's input is sampled after its events arrived.
//
// It starts SDL's event and game-controller subsystems for its lifetime. SDL counts the users of
// each subsystem, so the window may start video beside it; nobody may call SDL_Quit while it
// lives. Main thread only.
class SdlEventPump final : public System {
public:
    using Handler = std::function<void(const SDL_Event&)>;

    // Stops the handler it stands for when it goes (or on Remove). It may outlive the pump.
    class [[nodiscard]] Listener {
    public:
        Listener() = default;
        ~Listener() { Remove(); }
        Listener(Listener&& other) noexcept;
        Listener& operator=(Listener&& other) noexcept;
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        void Remove();

    private:
        friend class SdlEventPump;
        struct Registry;
        Listener(std::weak_ptr<Registry> registry, std::uint64_t id)
            : registry_(std::move(registry)), id_(id) {}
        std::weak_ptr<Registry> registry_;
        std::uint64_t id_ = 0;
    };

    SdlEventPump();
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // The pump of the running engine, or nullptr.
    static SdlEventPump* Find();

    // SDL started; when it could not (logged once), no event ever arrives.
    bool Ok() const { return ok_; }

    // `handler` sees every event from the next one on, until the Listener goes. Handlers may
    // add and remove listeners while they run; one added then first sees the next event.
    Listener AddListener(Handler handler);

    // An SDL_QUIT came: the window's close button, or Ctrl+C / SIGTERM in the terminal. Stays set
    // until cleared; the main loop ends the run.
    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // Takes every pending event now. FrameBegin does this each frame; tests call it directly.
    void Pump();

    void FrameBegin(float realDeltaTime) override;

private:
    std::shared_ptr<Listener::Registry> registry_;
    bool ok_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
