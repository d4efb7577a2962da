/*
 * Resolves a face name to the path of a font file and remembers the answer. Find takes the lock
 * and looks among earlier answers; on a miss, Lookup asks fontconfig, where it is built in, and
 * then the shipped folder. A candidate is accepted only after its file has been loaded and its
 * glyphs checked. A failed search is remembered as an empty path, so it is not repeated until
 * ResetForTests.
 */
#include "engine/platform/FontFiles.h"

#include <SDL.h>
#include <stb_truetype.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#if VANTRY_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "engine/platform/Log.h"

#ifndef VANTRY_DATA_FROM_PROGRAM
#error "the build passes the data folder's path from the program's folder"
#endif

namespace engine {
namespace {

// Find and ResetForTests take the mutex before touching the other members. SystemFonts takes no
// lock and relies on being reached through Find, so a new caller has to hold the mutex as well.
struct FontFilesState {
    // Finds may come from threads baking fonts ahead; Lookup falls back on other faces.
    std::recursive_mutex mutex;
    // The transparent std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> found;  // face -> file ("" for none)
#if VANTRY_HAS_FONTCONFIG
    // fontconfig's configuration and list of fonts, read on first use (the slow part).
    FcConfig* config = nullptr;
    // Kept apart from config because a failed load leaves config null. Without this flag, each new
    // face would repeat the load and its warning.
    bool configTried = false;
    ~FontFilesState() {
        Forget();
    }
    void Forget() {
        if (config) FcConfigDestroy(config);
        config = nullptr;
        configTried = false;
        found.clear();
    }
#else
    void Forget() {
        found.clear();
    }
#endif
};

FontFilesState& State() {
    static FontFilesState state;
    return state;
}

// Every letter the texts of the game's languages use: printable ASCII, the Russian alphabet,
// the dash of the English texts.
bool HasEveryLetter(const stbtt_fontinfo& font) {
    // Glyph index 0 is the font's "missing glyph", so any other index means that the character is
    // there.
    auto has = [&](int codePoint) { return stbtt_FindGlyphIndex(&font, codePoint) != 0; };
    for (int c = 0x21; c <= 0x7E; ++c) {
        if (!has(c)) return false;
    }
    // These are the letters from А to я. Ё (0x401) and ё (0x451) lie outside that run, so they are
    // asked for separately below, along with the dash 0x2014.
    for (int c = 0x410; c <= 0x44F; ++c) {
        if (!has(c)) return false;
    }
    return has(0x401) && has(0x451) && has(0x2014);
}

bool IsRegularFile(const std::string& file) {
    // The overload that takes an error code reports failure by returning false instead of
    // throwing.
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// "DejaVuSans-Bold" -> family "DejaVuSans", bold.
struct Face {
    std::string family;
    bool bold = false;
    bool italic = false;
};

Face ParseFace(std::string_view name) {
    Face face;
    const std::size_t dash = name.rfind('-');
    // With no dash, npos as the length keeps the whole name. With several, the last one splits, so
    // "A-B-Bold" has the family "A-B".
    face.family = std::string(name.substr(0, dash));
    if (dash == std::string_view::npos) return face;
    const std::string_view style = name.substr(dash + 1);
    // The style is searched for substrings, so "BoldOblique" sets both flags and "SemiBold" counts
    // as bold.
    face.bold = style.find("Bold") != std::string_view::npos;
    face.italic = style.find("Oblique") != std::string_view::npos ||
                  style.find("Italic") != std::string_view::npos;
    return face;
}

#if VANTRY_HAS_FONTCONFIG
FcConfig* SystemFonts() {
    FontFilesState& s = State();
    if (!std::exchange(s.configTried, true)) {
        s.config = FcInitLoadConfigAndFonts();
        if (!s.config) {
            Log::Warning("fontconfig could not read its configuration; using the shipped fonts");
        }
    }
    return s.config;
}

// The first font in fontconfig's order of preference for `face` that is usable: the family
// itself when installed, then what the system's configuration offers for it and for sans-serif.
std::string AskTheSystem(const Face& face) {
    FcConfig* config = SystemFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    // Values added earlier are preferred, so the named family has to go in before sans-serif.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("en"));
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ru"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    // The pattern holds its own copy of the language set, so this one can be freed at once.
    FcLangSetDestroy(languages);
    // Both substitutions must come before FcFontSort: the first applies the configuration's rules,
    // such as family aliases, and the second fills in what the pattern still leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::string chosen;
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. A trimmed list leaves out fonts that add no characters to those
    // before them, and one of these may be the first usable font when an earlier one is rejected
    // below.
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    for (int i = 0; fonts && i < fonts->nfont && chosen.empty(); ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* format = nullptr;
        int index = 0;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        // stb_truetype reads TrueType outlines, from the first face of a collection.
        const bool trueType =
            FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
        // These tests use only what fontconfig already knows, so they come before the coverage
        // check, which reads the whole file.
        if (index != 0 || !scalable || !trueType) continue;
        // Copied because file points into the font's pattern, and the set holding it is released
        // after the loop.
        const std::string path(reinterpret_cast<const char*>(file));
        if (FontFiles::CoversTheGamesTexts(path)) chosen = path;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    return chosen;
}
#else
std::string AskTheSystem(const Face&) {
    return {};
}
#endif

std::string Lookup(std::string_view name) {
    if (std::string file = AskTheSystem(ParseFace(name)); !file.empty()) return file;
    const std::string folder = FontFiles::ShippedFolder();
    // For "X-Bold" this tries X-Bold.ttf and then DejaVuSans.ttf. The substitute gets a warning,
    // since the text will not look as asked.
    for (std::string_view shipped : {name, FontFiles::kDefaultFace}) {
        std::string file = folder + "/" + std::string(shipped) + ".ttf";
        if (IsRegularFile(file) && FontFiles::CoversTheGamesTexts(file)) {
            if (shipped != name) {
                Log::Warning("no font '{}' on this system nor with the game; drawing it in {}",
                             name, file);
            }
            return file;
        }
    }
    Log::Error(
        "no usable font: the system has none with Latin and Cyrillic letters and {} "
        "holds none either",
        folder);
    return {};
}

}  // namespace

std::string FontFiles::Find(std::string_view name) {
    FontFilesState& s = State();
    // Held through the whole search, so two threads asking for the same new face do not both
    // search; the second waits and finds the stored answer.
    std::lock_guard lock(s.mutex);
    if (auto it = s.found.find(name); it != s.found.end()) return it->second;
    std::string file = Lookup(name);
    if (!file.empty()) Log::Info("font '{}' is {}", name, file);
    s.found.emplace(std::string(name), file);
    return file;
}

std::string FontFiles::Default() {
    return Find(kDefaultFace);
}

std::string FontFiles::ShippedFolder() {
    // Computed once, and the language guarantees that threads arriving together wait for that one
    // run.
    static const std::string folder = [] {
        std::filesystem::path program;
        // SDL hands over a string that the caller must free, or null when it cannot tell the
        // folder. In that case program stays empty and the data path is used with nothing before
        // it.
        if (char* base = SDL_GetBasePath()) {
            program = base;
            SDL_free(base);
        }
        // Normalising works on the text alone: "/opt/bin/" with "../share/vantry" becomes
        // "/opt/share/vantry/fonts".
        std::filesystem::path data =
            (program / VANTRY_DATA_FROM_PROGRAM / "fonts").lexically_normal();
        std::string text = data.string();
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        return text;
    }();
    return folder;
}

bool FontFiles::CoversTheGamesTexts(const std::string& file) {
    if (!IsRegularFile(file)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (data.empty()) return false;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    // stb_truetype keeps a pointer to the bytes instead of copying them, so data has to outlive
    // font.
    stbtt_fontinfo font;
    // A negative offset means that the bytes are not a font stb_truetype recognises, so it must
    // not reach stbtt_InitFont.
    if (offset < 0 || !stbtt_InitFont(&font, data.data(), offset)) return false;
    return HasEveryLetter(font);
}

// ShippedFolder's result stays, because it is held in a static of its own outside this state.
void FontFiles::ResetForTests() {
    FontFilesState& s = State();
    std::lock_guard lock(s.mutex);
    s.Forget();
}

}  // namespace engine
