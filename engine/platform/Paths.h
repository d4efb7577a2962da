#pragma once

#include <string>

namespace engine {

// Where the game keeps files on the user's machine.
//   data:   $XDG_DATA_HOME/vantry   (default ~/.local/share/vantry) — the save file, screenshots
//   config: $XDG_CONFIG_HOME/vantry (default ~/.config/vantry)      — the settings store
// An XDG variable that is empty or not absolute is ignored, as the XDG base-directory rules say.
// With a data-dir override (--data-dir DIR) both are DIR.
//
// Paths are absolute, without a trailing slash, and re-read from the environment on every call,
// so tests may change the variables. A folder is created on first use; when that fails the
// failure is logged once per folder and the path is still returned (writes into it then fail
// and are logged by the writer). Main thread only.
namespace Paths {

std::string PersistentDataPath();
std::string ConfigPath();

// An empty `dir` removes the override. A relative `dir` is taken from the current folder now.
void SetDataDirOverride(std::string dir);
const std::string& DataDirOverride();

}  // namespace Paths
}  // namespace engine
