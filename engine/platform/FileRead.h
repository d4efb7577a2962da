#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reading the files of the user's folders (the save file, the settings, data files given with
// --assets), so that no file can hang, crash or exhaust the game. Only regular files are read;
// a symbolic link to one is fine (a user may keep the save elsewhere), but a folder, a named
// pipe, a device or a socket is refused without opening it for long: opens never block and a
// file that changes kind between the check and the open is refused too. Reads stop at a size
// cap. Nothing throws: every failure comes back as a sentence for the log. Main thread only.
struct FileContent {
    enum class Outcome {
        Read,          // `bytes` holds the whole file
        Missing,       // nothing at the path
        DanglingLink,  // a symbolic link whose target does not exist
        NotAFile,      // a folder, named pipe, device or socket (or a link to one)
        TooLarge,      // more than the cap
        Unreadable,    // no permission, an input/output error, ...
    };

    Outcome outcome = Outcome::Missing;
    std::string bytes;
    // Unless Read: what is wrong, to follow "cannot read FILE: ", e.g. "it is a folder",
    // "Permission denied", "it is a symbolic link to /x/y, which does not exist".
    std::string problem;

    bool Ok() const { return outcome == Outcome::Read; }
};

// The whole of `path`, at most `maxBytes` long.
FileContent ReadRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace engine
