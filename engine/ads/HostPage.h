#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/System.h"

namespace engine {

// A component that takes messages from the web page hosting a web build (the page's ad
// pacing calls the game this way). The host addresses it by its scene object's name.
class IHostPageReceiver {
public:
    virtual ~IHostPageReceiver() = default;
    // Runs `method` with its one text argument; returns false for a method it does not have.
    virtual bool ReceiveHostMessage(std::string_view method, std::string_view argument) = 0;
};

// The door the host page comes in by. In a web build the page's script calls Send; on desktop
// there is no page, and tests or tools stand in for it. Main thread only, between frames or
// from inside one; requires a running engine.
namespace HostPage {

enum class Delivery {
    Delivered,  // a receiver took it
    Kept,       // nothing can take it yet; it waits (below)
    Refused,    // the object has no receiver, or its receiver no such method: logged, dropped
};

inline constexpr std::size_t kMaxKeptMessages = 64;

}  // namespace HostPage

// The messages waiting for their receiver: one per engine, made with the engine's other
// systems (the program's services); it tries them again after every frame's Update.
class HostPageMailbox final : public System {
public:
    // What HostPage::Send does, for this engine.
    HostPage::Delivery Send(std::string_view objectName, std::string_view method,
                            std::string_view argument);
    std::size_t Count() const { return kept_.size(); }
    void AfterUpdate(float) override { Flush(); }

private:
    struct Message {
        std::string object;
        std::string method;
        std::string argument;
    };
    void Keep(std::string_view object, std::string_view method, std::string_view argument);
    // Delivers from the front until a message still has no receiver. Returns what became of
    // the newest message: Kept while it waits.
    HostPage::Delivery Flush();

    std::deque<Message> kept_;
};

namespace HostPage {

// Delivers `method(argument)` to the receiver on the active object named `objectName` (the
// active scene first, then the objects that survive loads). The page may speak before the
// object exists or while it is inactive (the game is still loading a scene): such a message is
// kept and delivered once a receiver can take it, tried again after every frame's Update.
// Messages keep their order: while any is kept, later ones wait behind it. At most
// kMaxKeptMessages wait; past that the oldest is dropped with a warning.
// Requires the engine's HostPageMailbox (std::logic_error without one).
Delivery Send(std::string_view objectName, std::string_view method, std::string_view argument = {});

// How many messages wait now.
std::size_t KeptCount();

}  // namespace HostPage
}  // namespace engine
