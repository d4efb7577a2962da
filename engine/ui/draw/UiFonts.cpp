/*
 * Turns a font name and an on-screen height into baked glyphs in three cached steps: name to file,
 * file to face, height to one of the fixed bake sizes. A file that fails to load is remembered
 * too, so it is tried once and the default face stands in from then on. BakeAhead runs the first
 * two steps on another thread, and the first ResolvePath for that name collects the result before
 * doing any work itself.
 */
#include "engine/ui/draw/UiFonts.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/platform/FontFiles.h"
#include "engine/platform/Log.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

// A face read and baked at every size (null when the file is no font: logged).
std::unique_ptr<UiFontFace> LoadAndBake(const std::string& path) {
    std::unique_ptr<UiFontFace> face = UiFontFace::Load(path);
    // All the sizes at once: one bake, not one more for each size a screen first shows.
    if (face) face->BakeSizes(UiFonts::kBakeSizes);
    return face;
}

// BakeAhead and TakeBakedAhead must build the same key, or a finished bake is never collected.
std::string AheadKey(std::string_view font) {
    return "interface font " + std::string(font);
}

}  // namespace

std::string UiFonts::FindFile(std::string_view font) {
    std::string path;
    const bool isPath = font.find('/') != std::string_view::npos || EndsWith(font, ".ttf") ||
                        EndsWith(font, ".otf");
    if (isPath) {
        path = std::string(font);
    } else if (!font.empty()) {
        path = FontFiles::Find(font);
    }
    if (!IsFile(path)) {
        const std::string fallback = Font::DefaultPath();
        Log::Warning("user-interface font '{}' not found; drawing it in {}", font, fallback);
        path = fallback;
    }
    return path;
}

const std::string& UiFonts::ResolvePath(std::string_view font) {
    if (auto it = paths_.find(font); it != paths_.end()) return it->second;
    TakeBakedAhead(font);
    // Looked up again because TakeBakedAhead may just have added the name.
    if (auto it = paths_.find(font); it != paths_.end()) return it->second;
    return paths_.emplace(std::string(font), FindFile(font)).first->second;
}

float UiFonts::BakeSizeFor(float pixelHeight) {
    // Relies on kBakeSizes being in ascending order: 18 gives 24, and 100 passes them all and
    // gives 68.
    for (float size : kBakeSizes) {
        if (size >= pixelHeight) return size;
    }
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

UiFontFace* UiFonts::Face(const std::string& path) {
    if (auto it = faces_.find(path); it != faces_.end()) return it->second.get();
    if (failed_.contains(path)) return nullptr;
    std::unique_ptr<UiFontFace> face = LoadAndBake(path);
    if (!face) {
        failed_.insert(path);  // logged by Load, once
        return nullptr;
    }
    return faces_.emplace(path, std::move(face)).first->second.get();
}

WorkAhead UiFonts::BakeAhead(std::string_view font) {
    // The lambda owns a copy of the name, since the view's characters may be gone before the
    // thread reads them.
    return WorkAhead::Start<Baked>(AheadKey(font), [font = std::string(font)] {
        Baked baked;
        baked.path = FindFile(font);
        baked.face = LoadAndBake(baked.path);
        return baked;
    });
}

void UiFonts::TakeBakedAhead(std::string_view font) {
    std::optional<Baked> baked = WorkAhead::Take<Baked>(AheadKey(font));
    if (!baked) return;
    paths_.emplace(std::string(font), baked->path);
    // Two names can lead to one file. The face already held stays, because callers may have
    // pointers to its sizes.
    if (faces_.contains(baked->path) || failed_.contains(baked->path)) return;
    if (baked->face) {
        faces_.emplace(baked->path, std::move(baked->face));
    } else {
        failed_.insert(baked->path);  // logged by Load, once
    }
}

const UiFontSize* UiFonts::Get(std::string_view font, float pixelHeight) {
    UiFontFace* face = Face(ResolvePath(font));
    // Not a font after all: the default stands in.
    if (!face) face = Face(Font::DefaultPath());
    return face ? face->Size(BakeSizeFor(pixelHeight)) : nullptr;
}

}  // namespace engine
