#pragma once
// Opens fonts through SDL_ttf and keeps them for reuse: one open font per
// (file, pixel size, bold, italic, outline). A missing file is reported once and
// replaced by the default font, else by the first usable font under the
// fallback folder.
#include "Runtime/UI/Text/FontFile.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace rt {

struct TextStyle;

struct FontRequest {
    std::string path; // empty = the library's default font
    int size = 16;    // pixels
    bool bold = false;
    bool italic = false;
    int outline = 0; // pixels; a font that draws only the outline ring
    bool operator==(const FontRequest&) const = default;

    static FontRequest For(const TextStyle& style, int outline = 0);
};

struct FontRequestHash {
    std::size_t operator()(const FontRequest& r) const;
};

// The build names the font files (FISH_DEFAULT_FONT, FISH_FONT_FOLDER in CMake):
// Debian's on the desktop, the page's own cut of it on the web.
struct FontLibraryOptions {
    std::string defaultFont = FISH_DEFAULT_FONT;
    long defaultFace = 0; // face index inside a font collection
    std::string fallbackFolder = FISH_FONT_FOLDER;
};

class FontLibrary final {
public:
    static constexpr int kMaxSize = 1000;

    explicit FontLibrary(FontLibraryOptions options = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The open font for a request; null when no font at all can be opened. The
    // library owns it: use it within the call, never keep it.
    TTF_Font* Get(const FontRequest& request);

    // Width in pixels of one line of UTF-8 text as SDL_ttf draws it; 0 without a font.
    float MeasureWidth(const FontRequest& request, std::string_view text);
    // The same from remembered per-character advances: within a pixel or two of
    // MeasureWidth (kerning is left out) and far cheaper on long texts, whose
    // glyphs no longer fit SDL_ttf's own small glyph cache. Line breaking uses it.
    float EstimateWidth(const FontRequest& request, std::string_view text);
    // Height of one line (ascent + descent) and the distance between baselines.
    float LineHeight(const FontRequest& request);
    float LineAdvance(const FontRequest& request);

    // The file that serves requests for `path` (after fallback); empty when none.
    const std::string& ResolvedPath(const std::string& path);

    std::size_t openFontCount() const { return fonts_.size(); }
    const FontLibraryOptions& options() const { return options_; }
    // Closes every open font; later requests open them again.
    void Clear();

    // Live users of SDL_ttf: it is initialised while this is above zero.
    static int ttfUsers();

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
    struct GlyphWidth {
        float advance; // pen movement past the character
        float tail;    // what a run ending in it adds beyond the advances (ink overhang, bold)
    };
    struct OpenFont {
        FontPtr font;
        std::unordered_map<char32_t, GlyphWidth> widths;
    };

    OpenFont* Find(const FontRequest& request);
    float Size(TTF_Font* font, std::string_view text);
    const GlyphWidth& WidthOf(OpenFont& font, char32_t c);

    // From the file's bytes in memory when they can be read, else from the file.
    FontPtr Open(const std::string& path, int size);
    // Only whether the file opens as a font: nothing is kept.
    FontPtr Probe(const std::string& path, int size) const;
    const FontFile* File(const std::string& path); // null when it cannot be read
    std::string FindFallback() const;

    FontLibraryOptions options_;
    bool ttfReady_ = false;
    // Each font file's bytes, once: declared before the fonts, which read them, so
    // that they go after the fonts.
    std::map<std::string, std::unique_ptr<FontFile>> files_;
    std::unordered_map<FontRequest, OpenFont, FontRequestHash> fonts_;
    std::map<std::string, std::string> resolved_; // requested file -> file used ("" = none)
    std::string scratch_;                         // NUL-terminated copy for SDL_ttf
};

} // namespace rt
