#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces a whole file so that a crash, a full disk or a missing permission never leaves it
// half written: the bytes go to a new temporary file in the same folder, which is fsynced and
// renamed over the old one, then the folder is fsynced so the rename itself is durable.
namespace AtomicFile {

// Returns false when the file could not be replaced; the previous file is then untouched, the
// temporary file is removed and an Error line names the file and the reason. The folder must
// exist. The new file is the user's alone (mode 0600). A failed folder fsync after the rename only
// logs a Warning: the new content is in place.
bool Write(const std::string& path, std::string_view bytes);

}  // namespace AtomicFile
}  // namespace engine
