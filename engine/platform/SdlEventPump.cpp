/*
 * Drains SDL's event queue once a frame and passes each event to the registered handlers. The pump
 * owns the registry of handlers, while a Listener holds only a weak reference and an id, so either
 * may be destroyed first. Without a successful SDL start, pumping does nothing, though listeners
 * can still be added and removed.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
}  // namespace

struct SdlEventPump::Listener::Registry {
    struct Entry {
        std::uint64_t id;
        // Shared, so a handler that adds listeners (and so moves the list) keeps running.
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries;
    // Incremented before use, so the first id is 1 and 0 can stand for no listener.
    std::uint64_t lastId = 0;
};

SdlEventPump::Listener::Listener(Listener&& other) noexcept
    : registry_(std::move(other.registry_)), id_(other.id_) {
    other.id_ = 0;
}

SdlEventPump::Listener& SdlEventPump::Listener::operator=(Listener&& other) noexcept {
    if (this != &other) {
        // Drop the handler held so far; overwriting its id first would leave it registered with no
        // Listener to remove it.
        Remove();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void SdlEventPump::Listener::Remove() {
    // The lock fails once the pump is gone; its entries went with it, so nothing is left to erase.
    if (auto registry = registry_.lock()) {
        std::erase_if(registry->entries, [&](const Registry::Entry& e) { return e.id == id_; });
    }
    registry_.reset();
    id_ = 0;
}

SdlEventPump::SdlEventPump() : registry_(std::make_shared<Listener::Registry>()) {
    ok_ = SDL_InitSubSystem(kSubsystems) == 0;
    if (!ok_)
        Log::Error("input: SDL could not start its events ({}); no device is read", SDL_GetError());
}

SdlEventPump::~SdlEventPump() {
    if (ok_) SDL_QuitSubSystem(kSubsystems);
}

SdlEventPump* SdlEventPump::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<SdlEventPump>() : nullptr;
}

SdlEventPump::Listener SdlEventPump::AddListener(Handler handler) {
    const std::uint64_t id = ++registry_->lastId;
    registry_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return Listener(registry_, id);
}

void SdlEventPump::Pump() {
    if (!ok_) return;
    SDL_Event event;
    std::vector<Listener::Registry::Entry> snapshot;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quitRequested_ = true;
        // Handlers may change the list, so the loop walks a copy. Its shared pointers also keep a
        // handler alive while it removes itself.
        snapshot = registry_->entries;
        for (const auto& entry : snapshot) {
            // A listener removed by an earlier handler of this event hears no more.
            const bool live = std::any_of(registry_->entries.begin(), registry_->entries.end(),
                                          [&](const auto& e) { return e.id == entry.id; });
            if (live) (*entry.handler)(event);
        }
    }
}

void SdlEventPump::FrameBegin(float realDeltaTime) {
    (void)realDeltaTime;
    Pump();
}

}  // namespace engine
