#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/WorkAhead.h"
#include "engine/ui/draw/UiFontFace.h"

namespace engine {

// The fonts user-interface text draws with. Each font is baked at a few fixed pixel heights
// and a text takes the smallest that is at least its on-screen size (the largest for bigger
// text), so glyphs are never shrunk by more than one step between sizes and small text stays
// sharp. All heights of one font share one atlas (UiFontFace), so a screen of texts in one
// font is one batch.
class UiFonts {
public:
    // The pixel heights fonts are baked at.
    static constexpr float kBakeSizes[] = {12.0f, 17.0f, 24.0f, 34.0f, 48.0f, 68.0f};

    // The file a Text's `font` stands for: a path to a font file (it has a '/' or ends in
    // ".ttf"/".otf") as given; a bare name ("DejaVuSans", "DejaVuSans-Bold") as FontFiles finds
    // that face. Anything not found is the default face (one warning per font). Valid as long
    // as these fonts are.
    const std::string& ResolvePath(std::string_view font);
    // `font` baked for text `pixelHeight` pixels high on screen; null only when not even the
    // default font loads (logged). Valid until a later call bakes a new height of that font.
    const UiFontSize* Get(std::string_view font, float pixelHeight);
    // The bake height Get picks for `pixelHeight`.
    static float BakeSizeFor(float pixelHeight);

    // Finds the file `font` stands for (as ResolvePath does) and bakes it at every size, on a
    // thread of its own; the first UiFonts asked for `font` takes them instead of doing it
    // again. For the start of a run: the font is found and baked while the window opens. See
    // WorkAhead.
    static WorkAhead BakeAhead(std::string_view font);

private:
    // What BakeAhead makes: the file found, and its face baked (null when it is no font).
    struct Baked {
        std::string path;
        std::unique_ptr<UiFontFace> face;
    };
    // Takes `font`'s bake from BakeAhead, if one was started and not taken yet.
    void TakeBakedAhead(std::string_view font);
    // The file for `font`, as ResolvePath describes, found anew.
    static std::string FindFile(std::string_view font);
    UiFontFace* Face(const std::string& path);

    std::map<std::string, std::string, std::less<>> paths_;  // font as given -> file
    std::map<std::string, std::unique_ptr<UiFontFace>, std::less<>> faces_;
    std::set<std::string, std::less<>> failed_;  // files that did not load
};

}  // namespace engine
