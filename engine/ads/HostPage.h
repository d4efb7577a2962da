#pragma once

#include <cstddef>
#include <string_view>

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

// Delivers `method(argument)` to the receiver on the active object named `objectName` (the
// active scene first, then the objects that survive loads). The page may speak before the
// object exists or while it is inactive (the game is still loading a scene): such a message is
// kept and delivered once a receiver can take it, tried again after every frame's Update.
// Messages keep their order: while any is kept, later ones wait behind it. At most
// kMaxKeptMessages wait; past that the oldest is dropped with a warning.
Delivery Send(std::string_view objectName, std::string_view method, std::string_view argument = {});

inline constexpr std::size_t kMaxKeptMessages = 64;
// How many messages wait now.
std::size_t KeptCount();

}  // namespace HostPage
}  // namespace engine
