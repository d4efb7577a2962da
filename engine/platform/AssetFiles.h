#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EmbeddedFile {
    const char* path;  // relative to assets/, with forward slashes
    const unsigned char* data;
    std::size_t size;
};

// Read-only access to the game's data files (assets/). By default they come from the table the
// build embeds into the program; SetOverrideFolder reads them from a folder instead (--assets).
namespace AssetFiles {

// Called by the generated table at static initialisation. Returns true.
bool RegisterEmbedded(const EmbeddedFile* files, std::size_t count);

// An empty folder goes back to the embedded table.
void SetOverrideFolder(std::string folder);
const std::string& OverrideFolder();

// The whole file, or nothing when it does not exist or cannot be read. `path` is relative,
// e.g. "i18n/en.json". From a folder, only regular files of at most 16 MiB are read, never
// blocking (FileRead.h); `problem`, when given, then says why nothing came back ("it does not
// exist", "it is a folder, not a file", ...) with the file's full path.
std::optional<std::string> Read(std::string_view path, std::string* problem = nullptr);
bool Exists(std::string_view path);
// Relative paths of the files under `folder` (e.g. "i18n"), sorted.
std::vector<std::string> List(std::string_view folder);

}  // namespace AssetFiles
}  // namespace engine
