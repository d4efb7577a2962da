/*
 * Serves data files by relative path from one of two sources held in a single shared state: a
 * table registered in memory, or a folder that replaces it while its name is not empty. Read
 * checks the path first and then asks just the active source, and Exists is built on Read. List
 * walks the same source and returns paths in the form Read accepts.
 */
#include "engine/platform/AssetFiles.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/platform/FileRead.h"

namespace engine {
namespace {

struct AssetState {
    const EmbeddedFile* files = nullptr;
    std::size_t count = 0;
    std::string overrideFolder;
};

// Built on first call, so a table registered during static initialisation finds it ready whatever
// order the source files initialise in.
AssetState& State() {
    static AssetState state;
    return state;
}

// Data files are tens of kilobytes; a file this large is a mistake (or /dev/zero).
constexpr std::size_t kMaxAssetBytes = std::size_t{16} << 20;

// Paths come from code and data; refuse ones that climb out of the assets folder.
bool IsSafeRelative(std::string_view path) {
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return false;
    // Whole components are compared: "a..b/c" passes, while "a/../b" is refused even though it
    // would stay inside.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return !path.empty();
}

}  // namespace

bool AssetFiles::RegisterEmbedded(const EmbeddedFile* files, std::size_t count) {
    // Only the pointer is kept, so the table must outlive every later read. A second call replaces
    // the first table.
    State().files = files;
    State().count = count;
    return true;
}

void AssetFiles::SetOverrideFolder(std::string folder) {
    State().overrideFolder = std::move(folder);
}

const std::string& AssetFiles::OverrideFolder() {
    return State().overrideFolder;
}

std::optional<std::string> AssetFiles::Read(std::string_view path, std::string* problem) {
    if (!IsSafeRelative(path)) {
        if (problem) *problem = fmt::format("'{}' is not a path inside the data folder", path);
        return std::nullopt;
    }
    const AssetState& s = State();
    // A file missing from the folder is an error; the embedded table is not tried as a fallback.
    if (!s.overrideFolder.empty()) {
        const std::string full =
            (std::filesystem::path(s.overrideFolder) / std::string(path)).string();
        FileContent file = ReadRegularFile(full, kMaxAssetBytes);
        if (file.Ok()) return std::move(file.bytes);
        if (problem) *problem = fmt::format("{}: {}", full, file.problem);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < s.count; ++i) {
        // The match is exact text, so "./a.json" passes the path check but does not find "a.json".
        if (path == s.files[i].path) {
            return std::string(reinterpret_cast<const char*>(s.files[i].data), s.files[i].size);
        }
    }
    if (problem) *problem = "it is not among the built-in data files";
    return std::nullopt;
}

bool AssetFiles::Exists(std::string_view path) {
    // Loads the whole file to answer, so a file that is present but unreadable or over the size
    // limit counts as absent.
    return Read(path).has_value();
}

std::vector<std::string> AssetFiles::List(std::string_view folder) {
    std::vector<std::string> result;
    std::string prefix(folder);
    // The slash keeps "i18n" from matching "i18n-old/en.json". An empty folder leaves the prefix
    // empty, which lists everything.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    const AssetState& s = State();
    if (!s.overrideFolder.empty()) {
        // With the error code, a missing folder yields an empty list, and an error while advancing
        // ends the walk with what was found so far.
        std::error_code ec;
        auto base = std::filesystem::path(s.overrideFolder);
        for (auto it = std::filesystem::recursive_directory_iterator(base / prefix, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file()) {
                result.push_back(std::filesystem::relative(it->path(), base).generic_string());
            }
        }
    } else {
        for (std::size_t i = 0; i < s.count; ++i) {
            std::string_view p = s.files[i].path;
            if (p.substr(0, prefix.size()) == prefix) result.emplace_back(p);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace engine
