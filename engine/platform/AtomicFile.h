#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a whole file so that a crash, a full disk or a missing permission never leaves it
// half written: the bytes go to a new temporary file in the same folder (named
// path + ".tmp-" + six letters or digits), which is fsynced and renamed over the old one, then
// the folder is fsynced so the rename itself is durable.
namespace AtomicFile {

// Returns false when the file could not be replaced; the previous file is then untouched, the
// temporary file is removed and an Error line names the file and the reason. The folder must
// exist. The new file is the user's alone (mode 0600). A failed folder fsync after the rename only
// logs a Warning: the new content is in place.
// A symbolic link at `path` is kept: the file it leads to is replaced (in that file's folder),
// so a save the user keeps elsewhere through a link stays there. A link whose target is missing
// gets its target made, when the target's folder exists.
bool Write(const std::string& path, std::string_view bytes);

// `path` with every symbolic link on its last component followed, the target made absolute
// against the link's folder; `path` itself when it is no link, or is a loop of links (Write
// then refuses it).
std::string FollowLinks(const std::string& path);

// Renames what is at `path` (a file, a folder, anything) to name + "." + tag + "-N" in its own
// folder with the lowest N that is free, never replacing anything. Through a symbolic link to
// a regular file that file is renamed and the link stays (the next write makes a new one
// there); any other link, or one whose file may not be renamed, is renamed itself. The new path, or
// nothing with `error` set.
std::optional<std::string> SetAside(const std::string& path, std::string_view tag,
                                    std::string* error = nullptr);

// Removes the temporary files that interrupted writes of `path` left behind (followed through
// links): regular files of ours, named as Write names them, not changed for `minAge` (younger
// ones may belong to a writer still at work). Returns how many were removed; says so at Info.
int SweepStaleTemporaries(const std::string& path, std::chrono::seconds minAge);

}  // namespace AtomicFile
}  // namespace engine
