#include "engine/ui/draw/UiFonts.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string UiFonts::ResolvePath(std::string_view font) {
    if (auto it = paths_.find(font); it != paths_.end()) return it->second;
    std::string path;
    const bool isPath = font.find('/') != std::string_view::npos || EndsWith(font, ".ttf") ||
                        EndsWith(font, ".otf");
    if (isPath) {
        path = std::string(font);
    } else if (!font.empty()) {
        // A name: the file of that name beside the default font (the DejaVu family).
        const std::filesystem::path folder = std::filesystem::path(Font::kDefaultPath).parent_path();
        path = (folder / (std::string(font) + ".ttf")).string();
    }
    if (!IsFile(path)) {
        Log::Warning("user-interface font '{}' not found; drawing it in {}", font,
                     Font::kDefaultPath);
        path = Font::kDefaultPath;
    }
    paths_.emplace(std::string(font), path);
    return path;
}

float UiFonts::BakeSizeFor(float pixelHeight) {
    for (float size : kBakeSizes) {
        if (size >= pixelHeight) return size;
    }
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

const Font* UiFonts::Get(std::string_view font, float pixelHeight) {
    std::string path = ResolvePath(font);
    if (failed_.contains(path)) {
        if (path == Font::kDefaultPath) return nullptr;
        path = Font::kDefaultPath;
        if (failed_.contains(path)) return nullptr;
    }
    const float size = BakeSizeFor(pixelHeight);
    auto key = std::make_pair(path, size);
    if (auto it = baked_.find(key); it != baked_.end()) return it->second.get();
    std::shared_ptr<Font> baked = Font::Load(path, size);
    if (!baked) {
        // Not a font after all (logged by Load): the default stands in from now on.
        failed_.insert(path);
        if (path == Font::kDefaultPath) return nullptr;
        return Get(Font::kDefaultPath, pixelHeight);
    }
    const Font* result = baked.get();
    baked_.emplace(std::move(key), std::move(baked));
    return result;
}

}  // namespace engine
