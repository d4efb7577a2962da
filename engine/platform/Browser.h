#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens web pages in the user's browser (store page, share pages, privacy policy).
namespace Browser {

// Returns whether the opener accepted `url`; the page itself is neither waited for nor checked.
// Only http:// and https:// addresses (scheme in any case) with something after the "//" are
// opened; anything else, or an address holding control characters, is refused with a warning.
bool Open(std::string_view url);

// Receives every address Open accepts. Tests replace it; an empty function restores the system
// opener, which runs the system opener program (xdg-open) with the address as its one argument,
// directly (posix_spawnp, no shell), and reaps it in the background.
using Opener = std::function<bool(const std::string& url)>;
void SetOpener(Opener opener);
void ResetOpener();

// The program the system opener runs, looked up in PATH when it holds no '/'. For tests of the
// real spawn path with a harmless program; empty restores "xdg-open".
void SetSystemOpenerProgram(std::string program);

}  // namespace Browser
}  // namespace engine
