#pragma once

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
// from inside one.
namespace HostPage {

// Delivers `method(argument)` to the receiver on the active object named `objectName` (the
// active scene first, then the objects that survive loads). Returns whether a receiver took it;
// an unknown object or method is logged and dropped, as a page's message to nothing is.
bool Send(std::string_view objectName, std::string_view method, std::string_view argument = {});

}  // namespace HostPage
}  // namespace engine
