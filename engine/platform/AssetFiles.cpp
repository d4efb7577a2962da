#include "engine/platform/AssetFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct AssetState {
    const EmbeddedFile* files = nullptr;
    std::size_t count = 0;
    std::string overrideFolder;
};

AssetState& State() {
    static AssetState state;
    return state;
}

// Paths come from code and data; refuse ones that climb out of the assets folder.
bool IsSafeRelative(std::string_view path) {
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return !path.empty();
}

}  // namespace

bool AssetFiles::RegisterEmbedded(const EmbeddedFile* files, std::size_t count) {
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

std::optional<std::string> AssetFiles::Read(std::string_view path) {
    if (!IsSafeRelative(path)) return std::nullopt;
    const AssetState& s = State();
    if (!s.overrideFolder.empty()) {
        std::ifstream in(std::filesystem::path(s.overrideFolder) / std::string(path),
                         std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    for (std::size_t i = 0; i < s.count; ++i) {
        if (path == s.files[i].path) {
            return std::string(reinterpret_cast<const char*>(s.files[i].data), s.files[i].size);
        }
    }
    return std::nullopt;
}

bool AssetFiles::Exists(std::string_view path) {
    return Read(path).has_value();
}

std::vector<std::string> AssetFiles::List(std::string_view folder) {
    std::vector<std::string> result;
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    const AssetState& s = State();
    if (!s.overrideFolder.empty()) {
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
