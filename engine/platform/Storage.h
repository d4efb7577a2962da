#pragma once

namespace engine {

// Where the game's files outlive the program. On the desktop every file is on disk once
// written. In a web build the files live in memory and the page keeps copies in the browser's
// IndexedDB: the page loads them before the game starts, and Persist sends the current files
// there (without waiting; several calls in a row cost one copy at a time).
namespace Storage {

// Called after every file the game writes (AtomicFile does it); does nothing on the desktop.
void Persist();

}  // namespace Storage
}  // namespace engine
