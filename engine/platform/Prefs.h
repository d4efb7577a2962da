#pragma once

#include <string>
#include <string_view>

namespace engine {

// The key-value settings store: a few integers and strings that outlive the run (consent,
// quality level, sound state, the last free-prize moment).
//
// Stored as one JSON object in Paths::ConfigPath() + "/prefs.json". Every change is written
// through at once by replacing the whole file (AtomicFile), so a crash keeps either the old or
// the new settings. Setting a value it already holds writes nothing.
// - A write that fails is logged; the change stays in memory for this run and the next change
//   tries the write again. The file on disk keeps its previous content.
// - The file is read as a regular file of at most 1 MiB, never blocking (FileRead.h).
// - A damaged file (not a JSON object) is logged with its path and read as empty; a file that
//   cannot be read (no permission, a folder or a pipe in its place, too large) likewise. Either
//   is moved aside to prefs.json.damaged-N or prefs.json.unreadable-N (the lowest N not taken,
//   never replacing an older copy) before anything is written, so nothing of it is lost; one
//   that cannot be moved is never replaced (changes then hold for the run only).
// - Values nested deeper than 32 levels are dropped and the rest kept (a file that deep is set
//   aside as damaged and the kept keys written back at once), so the consent answer survives a
//   file that could not be written back whole.
// - Loading removes the temporary files that interrupted writes left, once they are stale.
// - Reading an integer stored as a string, or the reverse, returns the default. Integers are
//   32-bit; a stored number that is not a whole 32-bit integer also reads as the default.
// - Strings are UTF-8; bytes that are not valid UTF-8 are stored as U+FFFD.
// The store follows Paths: when the config folder changes (a new --data-dir, other XDG
// variables) the next call reads the file of the new folder. Main thread only.
namespace Prefs {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetString(std::string_view key, std::string_view value);
// Removing a key that is not there writes nothing.
void DeleteKey(std::string_view key);
// Removes every key and writes the empty store.
void DeleteAll();

// Forgets what is in memory; the next call reads the file again.
void Reload();
// The file the store reads and writes now.
std::string FilePath();

}  // namespace Prefs
}  // namespace engine
