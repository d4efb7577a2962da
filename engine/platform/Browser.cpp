#include "engine/platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/Log.h"

#ifdef __EMSCRIPTEN__
// A new tab that cannot reach back into the game's page.
// clang-format off
EM_JS(void, vantry_open_in_new_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on
#else
extern char** environ;
#endif

namespace engine {
namespace {

constexpr const char* kDefaultProgram = "xdg-open";

struct BrowserState {
    Browser::Opener opener;
    std::string program = kDefaultProgram;
};

BrowserState& State() {
    static BrowserState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsControl(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// Why `url` may not be opened, or nothing when it may.
const char* Refusal(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return "only http and https addresses are opened";
    }
    if (url.size() == schemeLength) return "the address has no host";
    for (char c : url) {
        if (IsControl(c)) return "the address holds control characters";
    }
    return nullptr;
}

// The address as it may appear in a log line.
std::string Printable(std::string_view url) {
    constexpr std::size_t kMaxShown = 200;
    std::string shown(url.substr(0, kMaxShown));
    for (char& c : shown) {
        if (IsControl(c)) c = '?';
    }
    if (url.size() > kMaxShown) shown += "...";
    return shown;
}

#ifdef __EMSCRIPTEN__
// In the browser the system opener is the page's own window.open. With "noopener" it tells
// nothing back, not even a blocked pop-up, so the address counts as handed over.
bool SpawnSystemOpener(const std::string& url) {
    vantry_open_in_new_tab(url.c_str());
    return true;
}
#else
bool SpawnSystemOpener(const std::string& url) {
    const std::string& program = State().program;
    std::string argument0 = program;
    std::string argument1 = url;
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("could not start {} to open {}: {}", program, Printable(url),
                   std::strerror(error));
        return false;
    }
    // The opener may outlive the call (some stay until the browser closes); reap it off the
    // main thread so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

}  // namespace

bool Browser::Open(std::string_view url) {
    if (const char* why = Refusal(url)) {
        Log::Warning("not opening \"{}\": {}", Printable(url), why);
        return false;
    }
    const Opener& opener = State().opener;
    std::string address(url);
    return opener ? opener(address) : SpawnSystemOpener(address);
}

void Browser::SetOpener(Opener opener) {
    State().opener = std::move(opener);
}

void Browser::ResetOpener() {
    State().opener = nullptr;
}

void Browser::SetSystemOpenerProgram(std::string program) {
    State().program = program.empty() ? std::string(kDefaultProgram) : std::move(program);
}

}  // namespace engine
