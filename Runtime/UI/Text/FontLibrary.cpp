/*
 * Turns font requests into open SDL_ttf fonts and measures text with them. Find returns the font
 * kept for a request, or takes the file chosen by ResolvedPath, opens it over bytes held in memory
 * and applies style and outline. File bytes, path decisions and open fonts sit in separate maps,
 * and Clear empties only the fonts, so reopening needs no new file read or fallback search. The
 * measuring methods give 0 when no font can be had.
 */
#include "Runtime/UI/Text/FontLibrary.h"

#include "Runtime/Core/Log.h"
#include "Runtime/UI/Text/TextStyle.h"
#include "Runtime/UI/Text/Utf8.h"

#include <SDL_rwops.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace rt {

namespace {

// SDL_ttf is shared by every library (and maybe other code): initialise it for
// the first user, shut it down after the last.
int gTtfUsers = 0;

// The count rises only on success, so a true result must be matched by exactly one ReleaseTtf and
// a false one by none.
bool AcquireTtf() {
    if (gTtfUsers == 0 && TTF_Init() != 0) {
        Log::Error("Text: SDL_ttf could not start: {0}", TTF_GetError());
        return false;
    }
    ++gTtfUsers;
    return true;
}

void ReleaseTtf() {
    if (--gTtfUsers == 0)
        TTF_Quit();
}

bool IsFontFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values; ".TTF"
    // thus matches as ".ttf".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

void HashCombine(std::size_t& seed, std::size_t value) {
    // Shifting the seed makes order count: size 1 with outline 2 need not hash like size 2 with
    // outline 1, as it would with a bare XOR.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

FontRequest FontRequest::For(const TextStyle& style, int outline) {
    return {style.font, style.size, style.bold, style.italic, outline};
}

std::size_t FontRequestHash::operator()(const FontRequest& r) const {
    std::size_t seed = std::hash<std::string>{}(r.path);
    HashCombine(seed, std::hash<int>{}(r.size));
    HashCombine(seed, std::hash<int>{}(r.outline));
    // One bit per flag: bold gives 1, italic 2, both 3.
    HashCombine(seed, (r.bold ? 1u : 0u) | (r.italic ? 2u : 0u));
    return seed;
}

void FontLibrary::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

// When SDL_ttf cannot start, the object still works: ResolvedPath then yields empty paths and
// requests get null.
FontLibrary::FontLibrary(FontLibraryOptions options)
    : options_(std::move(options)), ttfReady_(AcquireTtf()) {}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit can run; left to the member destructors they would close
    // after it.
    Clear();
    if (ttfReady_)
        ReleaseTtf();
}

int FontLibrary::ttfUsers() { return gTtfUsers; }

void FontLibrary::Clear() { fonts_.clear(); }

FontLibrary::FontPtr FontLibrary::Probe(const std::string& path, int size) const {
    // The configured face index belongs to the default file alone; other files open at face 0.
    const long face = path == options_.defaultFont ? options_.defaultFace : 0;
    return FontPtr(TTF_OpenFontIndex(path.c_str(), size, face));
}

const FontFile* FontLibrary::File(const std::string& path) {
    auto found = files_.find(path);
    // An unreadable file is remembered too, as an empty FontFile, so it is not tried again for
    // each size.
    if (found == files_.end())
        found = files_.emplace(path, std::make_unique<FontFile>(path)).first;
    return found->second->empty() ? nullptr : found->second.get();
}

FontLibrary::FontPtr FontLibrary::Open(const std::string& path, int size) {
    const FontFile* file = File(path);
    if (!file)
        return Probe(path, size); // and SDL_ttf says why it cannot
    const long face = path == options_.defaultFont ? options_.defaultFace : 0;
    // The stream reads the bytes in place, so they must outlive the font. The 1 hands the stream
    // to SDL_ttf to close, while files_ keeps owning the bytes.
    return FontPtr(
        TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, size, face));
}

std::string FontLibrary::FindFallback() const {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error_code overloads report failures instead of throwing; a failed step ends the walk,
    // and the files found so far are still tried.
    for (auto it = std::filesystem::recursive_directory_iterator(options_.fallbackFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && IsFontFile(it->path()))
            files.push_back(it->path());
    }
    // Plain sans faces read best as a stand-in; the order is fixed so the same
    // machine always falls back to the same font.
    const auto plainSans = [](const std::filesystem::path& file) {
        const std::string name = file.stem().string();
        return name.find("Sans") != std::string::npos && name.find('-') == std::string::npos;
    };
    // Plain sans files come first, then path order: "Sans.ttf" precedes "A.ttf", but
    // "Sans-Bold.ttf" follows it because of the hyphen.
    std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        const bool sa = plainSans(a), sb = plainSans(b);
        return sa != sb ? sa : a < b;
    });
    for (const auto& file : files) {
        // The probe's font closes at the end of the condition; only the path is kept.
        if (Probe(file.string(), 16))
            return file.string();
    }
    return {};
}

const std::string& FontLibrary::ResolvedPath(const std::string& requested) {
    // An empty request is stored under the default font's path, so both spellings share one
    // decision.
    const std::string& path = requested.empty() ? options_.defaultFont : requested;
    auto found = resolved_.find(path);
    if (found != resolved_.end())
        return found->second;
    std::string used;
    if (ttfReady_) {
        if (Probe(path, 16)) {
            used = path;
        } else {
            Log::Error("Text: font '{0}' could not be opened: {1}", path, TTF_GetError());
            if (path != options_.defaultFont && Probe(options_.defaultFont, 16))
                used = options_.defaultFont;
            else
                used = FindFallback();
            if (used.empty())
                Log::Error(
                    "Text: no usable font found (tried '{0}' and the fonts under '{1}'); texts stay blank",
                    path, options_.fallbackFolder);
            else
                Log::Warning("Text: using '{0}' in place of '{1}'", used, path);
        }
    }
    // The outcome is kept even when empty, so errors are logged and the fallback folder searched
    // once per path. Map nodes do not move, which keeps the returned reference valid.
    return resolved_.emplace(path, std::move(used)).first->second;
}

TTF_Font* FontLibrary::Get(const FontRequest& request) {
    OpenFont* open = Find(request);
    return open ? open->font.get() : nullptr;
}

FontLibrary::OpenFont* FontLibrary::Find(const FontRequest& request) {
    // The key is the request as asked, before fallback and clamping: size 0 finds the font opened
    // at size 1, and the range warning is logged only when opening is attempted.
    auto found = fonts_.find(request);
    if (found != fonts_.end())
        return &found->second;
    const std::string& path = ResolvedPath(request.path);
    if (path.empty())
        return nullptr;
    const int size = std::clamp(request.size, 1, kMaxSize);
    if (size != request.size)
        Log::Warning("Text: font size {0} is out of range; using {1}", request.size, size);
    FontPtr font = Open(path, size);
    if (!font) {
        Log::Error("Text: font '{0}' could not be opened at size {1}: {2}", path, size, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font.get(),
                     (request.bold ? TTF_STYLE_BOLD : 0) | (request.italic ? TTF_STYLE_ITALIC : 0));
    if (request.outline > 0)
        TTF_SetFontOutline(font.get(), request.outline);
    // The pointer survives later inserts, since unordered_map does not move its elements, but not
    // Clear.
    return &fonts_.emplace(request, OpenFont{std::move(font), {}}).first->second;
}

float FontLibrary::Size(TTF_Font* font, std::string_view text) {
    if (text.empty())
        return 0;
    // A view need not end in NUL, and TTF_SizeUTF8 reads up to one; assigning to scratch_ reuses
    // its capacity.
    scratch_.assign(text);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &width, &height) != 0)
        return 0;
    return static_cast<float>(width);
}

float FontLibrary::MeasureWidth(const FontRequest& request, std::string_view text) {
    TTF_Font* font = Get(request);
    return font ? Size(font, text) : 0.0f;
}

const FontLibrary::GlyphWidth& FontLibrary::WidthOf(OpenFont& font, char32_t c) {
    auto found = font.widths.find(c);
    if (found != font.widths.end())
        return found->second;
    // Two copies minus one is the advance whatever the run's ends add.
    std::string one;
    utf8::Encode(c, one);
    // If one copy measures 11 and two measure 21, the advance is 10 and the tail 1.
    const float single = Size(font.font.get(), one);
    const float twice = Size(font.font.get(), one + one);
    const float advance = twice - single;
    return font.widths.emplace(c, GlyphWidth{advance, single - advance}).first->second;
}

float FontLibrary::EstimateWidth(const FontRequest& request, std::string_view text) {
    OpenFont* font = Find(request);
    if (!font || text.empty())
        return 0;
    float width = 0, tail = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8::CodePoint cp = utf8::Decode(text, pos);
        pos += cp.length;
        const GlyphWidth& glyph = WidthOf(*font, cp.value);
        width += glyph.advance;
        // Overwritten each round, so only the last character's tail counts: five characters of
        // advance 10 and tail 1 make 51, not 55.
        tail = glyph.tail;
    }
    return width + tail;
}

float FontLibrary::LineHeight(const FontRequest& request) {
    TTF_Font* font = Get(request);
    return font ? static_cast<float>(TTF_FontHeight(font)) : 0.0f;
}

float FontLibrary::LineAdvance(const FontRequest& request) {
    TTF_Font* font = Get(request);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

} // namespace rt
