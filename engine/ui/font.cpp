/*
 * Turns font files into glyph pictures and metrics for drawing text. An opened font keeps its file
 * in memory and opens a face from it for each size and outline width; glyph() finds the font that
 * has the character, renders it white, copies the pixels into an atlas shared between fonts and
 * caches the result. New pixels reach only a page's CPU picture, so flush_atlas() must run after
 * glyphs are requested and before their pages are drawn. The atlas is one object for the whole
 * process, used without a lock, so glyphs must be requested from one thread at a time.
 */
#include "engine/ui/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"

namespace pt {

namespace {

constexpr int PAGE_SIZE = 1024;
// Far above any font the game ships or a system offers (a CJK face is some 20 MiB).
constexpr std::size_t MAX_FONT_BYTES = std::size_t{64} << 20;

// The initialiser of the static runs once, so a failed start is logged once and later calls return
// the same false without trying again.
bool ttf_ready() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::errorf("Text: cannot start the font library: %s", TTF_GetError());
        return false;
    }();
    return ok;
}

// Shelf packing into square pages; each page keeps its CPU picture and is re-sent on flush.
struct AtlasPage {
    Image image = Image::blank(PAGE_SIZE, PAGE_SIZE);
    TextureRef texture = Texture::create(Image::blank(PAGE_SIZE, PAGE_SIZE));
    // Top of the current shelf, height of its tallest glyph with the gap, and the next free x on
    // it.
    int shelf_y = 0, shelf_h = 0, cursor_x = 0;
    bool dirty = false;
};

// New glyphs go to the last page only, and space once used is not given back. Pages are held by
// pointer so that the one place() returns stays valid when the vector grows.
struct Atlas {
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::size_t glyphs = 0;

    // Room for w x h with a one-pixel gap; null when it cannot fit any page.
    AtlasPage* place(int w, int h, int& x, int& y) {
        // The gap counts too, so the longest side that fits is 1023.
        if (w + 1 > PAGE_SIZE || h + 1 > PAGE_SIZE) return nullptr;
        // The first attempt tries the last page, the second a fresh one, where the size check
        // above ensures a fit.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!pages.empty()) {
                AtlasPage& p = *pages.back();
                // The shelf is full: start the next one below it. With cursor_x 1000 and w 30,
                // 1031 passes 1024, so a shelf at y 80 of height 40 gives way to one at y 120.
                if (p.cursor_x + w + 1 > PAGE_SIZE) {
                    p.shelf_y += p.shelf_h;
                    p.shelf_h = 0;
                    p.cursor_x = 0;
                }
                if (p.shelf_y + h + 1 <= PAGE_SIZE) {
                    x = p.cursor_x;
                    y = p.shelf_y;
                    p.cursor_x += w + 1;
                    // A taller glyph may still raise the shelf, since nothing has been placed
                    // below it yet.
                    p.shelf_h = std::max(p.shelf_h, h + 1);
                    return &p;
                }
            }
            pages.push_back(std::make_unique<AtlasPage>());
        }
        return nullptr;
    }
};

Atlas& atlas() {
    static Atlas a;
    return a;
}

// Reads a big-endian number; the caller makes sure that at + 3 is inside the buffer. The casts
// come before the shifts because a byte of 0x80 or more shifted by 24 does not fit an int.
std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

// A plain TrueType or OpenType file whose tables reach past its end: the font library opens
// such a file and only fails later, glyph by glyph. Compressed forms fail at opening already.
bool sfnt_cut_short(const std::vector<unsigned char>& b) {
    if (b.size() < 12) return false;
    const std::uint32_t tag = be32(b, 0);
    if (tag != 0x00010000u && tag != 0x4F54544Fu /* OTTO */ && tag != 0x74727565u /* true */)
        return false;
    // The header takes 12 bytes and each table record 16, so a file with 10 tables needs at least
    // 172 bytes for its directory alone.
    const std::size_t tables = std::size_t(b[4]) << 8 | b[5];
    if (12 + tables * 16 > b.size()) return true;
    for (std::size_t i = 0; i < tables; ++i) {
        // Kept in 64 bits so the sum cannot wrap: 0xFFFFFFF0 + 0x20 would come out as 0x10 in 32
        // bits and pass the test.
        const std::uint64_t offset = be32(b, 12 + i * 16 + 8);
        const std::uint64_t length = be32(b, 12 + i * 16 + 12);
        if (offset + length > b.size()) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<Font> Font::open(const std::filesystem::path& file) {
    if (!ttf_ready()) return nullptr;
    // Read once: every size is opened from these bytes, so the faces hold no file handles.
    const std::optional<std::string> text = Files::read(file, MAX_FONT_BYTES);
    // A failed read leaves this empty, which _open_face() answers with null, so an unreadable file
    // and one that is no font end in the same warning.
    std::vector<unsigned char> bytes;
    if (text) bytes.assign(text->begin(), text->end());
    std::shared_ptr<Font> font(new Font(file, std::move(bytes)));
    TTF_Font* probe = font->_open_face(16);
    if (!probe) {
        Log::warning_once(file.string(), "Text: cannot open the font " + file.string());
        return nullptr;
    }
    // Stored before the next check so that the destructor closes it on the early return;
    // provides() uses this same face later.
    font->_faces[{16, 0}] = probe;
    if (sfnt_cut_short(font->_bytes)) {
        Log::warning_once(file.string(), "Text: the font " + file.string() + " is cut short");
        return nullptr;
    }
    return font;
}

_TTF_Font* Font::_open_face(int size) const {
    // SDL takes the length as an int, so a larger buffer cannot be passed on.
    if (_bytes.empty() || _bytes.size() > std::size_t(INT_MAX)) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(_bytes.data(), int(_bytes.size()));
    // The face closes `memory` when it is closed, or at once when it cannot open.
    return memory ? TTF_OpenFontRW(memory, 1, size) : nullptr;
}

std::shared_ptr<Font> Font::system_sans() {
    // The result is kept for the life of the program, null included, so a failed lookup is not
    // repeated.
    static const std::shared_ptr<Font> font = []() -> std::shared_ptr<Font> {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config) return nullptr;
        std::string file;
        FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        // Both substitutions must come before the match: they fill in the configured aliases and
        // the defaults that FcFontMatch relies on.
        FcConfigSubstitute(config, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, want, &result)) {
            FcChar8* path = nullptr;
            // The path belongs to the matched pattern, so it is copied into the string before the
            // pattern is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(want);
        FcConfigDestroy(config);
        return file.empty() ? nullptr : open(file);
    }();
    return font;
}

Font::~Font() {
    // A font held in a static, like the one in system_sans(), is destroyed at program exit, when
    // the library may already be shut down and its faces can no longer be closed.
    if (!TTF_WasInit()) return;
    for (auto& [key, face] : _faces) TTF_CloseFont(face);
}

void Font::add_fallback(std::shared_ptr<Font> font) {
    // Holding itself would keep the font alive for good. Only direct fallbacks are searched; a
    // fallback's own list is not.
    if (font && font.get() != this) _fallbacks.push_back(std::move(font));
}

_TTF_Font* Font::_face(int size, int outline) {
    size = std::clamp(size, 1, 1000);
    outline = std::max(outline, 0);
    auto it = _faces.find({size, outline});
    if (it != _faces.end()) return it->second;
    TTF_Font* f = _open_face(size);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A null is stored too, so a size that cannot open is tried once. The outline width is a
    // setting of the face, hence a separate face for each width.
    _faces[{size, outline}] = f;
    return f;
}

float Font::ascent(int size) {
    TTF_Font* f = _face(size, 0);
    return f ? float(TTF_FontAscent(f)) : float(size);
}

float Font::height(int size) {
    TTF_Font* f = _face(size, 0);
    return f ? float(TTF_FontHeight(f)) : float(size);
}

float Font::line_skip(int size) {
    TTF_Font* f = _face(size, 0);
    return f ? float(TTF_FontLineSkip(f)) : float(size);
}

// Asked at size 16 because the set of characters does not depend on the size, and open() has
// already made that face.
bool Font::provides(char32_t cp) {
    TTF_Font* f = _face(16, 0);
    return f && TTF_GlyphIsProvided32(f, Uint32(cp)) != 0;
}

Font* Font::_owner_of(char32_t cp) {
    if (provides(cp)) return this;
    for (auto& fb : _fallbacks)
        if (fb->provides(cp)) return fb.get();
    return this;  // draws the font's own "missing" box
}

float Font::kerning(char32_t left, char32_t right, int size) {
    Font* a = _owner_of(left);
    // Kerning pairs exist only within one font, so letters drawn from two fonts get none.
    if (a != _owner_of(right)) return 0;
    TTF_Font* f = a->_face(size, 0);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f, Uint32(left), Uint32(right))) : 0.0f;
}

// The reference stays valid while the font lives: entries are not erased, and a std::map does not
// move them when it grows.
const Glyph& Font::glyph(char32_t cp, int size, int outline) {
    const auto key = std::make_tuple(cp, size, outline);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    Font* owner = _owner_of(cp);
    // Metrics come from the face without outline, so a letter and its outline ring advance the pen
    // equally.
    TTF_Font* plain = owner->_face(size, 0);
    TTF_Font* face = owner->_face(size, outline);
    if (plain && face) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(plain, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
            g.advance = float(advance);
        // A fallback font's line top differs from ours: line its baseline up with ours.
        const float baseline_shift = owner == this ? 0.0f : ascent(size) - owner->ascent(size);
        const SDL_Color white{255, 255, 255, 255};
        // Space and the control characters below it get an advance but no picture.
        SDL_Surface* s = cp > 32 ? TTF_RenderGlyph32_Blended(face, Uint32(cp), white) : nullptr;
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba && rgba->w > 0 && rgba->h > 0) {
            int x = 0, y = 0;
            AtlasPage* page = atlas().place(rgba->w, rgba->h, x, y);
            if (page) {
                SDL_LockSurface(rgba);
                for (int row = 0; row < rgba->h; ++row) {
                    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                                      std::ptrdiff_t(row) * rgba->pitch;
                    // Page rows are PAGE_SIZE pixels of 4 bytes, while source rows may be padded,
                    // hence the pitch above. For x 10, y 2 and row 1 the copy starts at byte (3 *
                    // 1024 + 10) * 4 = 12328.
                    std::uint8_t* dst =
                        page->image.data() + (std::ptrdiff_t(y + row) * PAGE_SIZE + x) * 4;
                    std::memcpy(dst, src, std::size_t(rgba->w) * 4);
                }
                SDL_UnlockSurface(rgba);
                page->dirty = true;
                g.page = page->texture;
                g.src = RectF(float(x), float(y), float(rgba->w), float(rgba->h));
                // The ring widens the picture by `outline` on each side. With minx -2 and outline
                // 3 and no baseline shift, it starts 5 pixels left of the pen and 3 above the line
                // top.
                g.offset = {float(std::min(minx, 0) - outline), baseline_shift - float(outline)};
            }
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (s) SDL_FreeSurface(s);
    }
    // Blanks and failures are counted and cached as well, so they are not rendered again on the
    // next request.
    ++atlas().glyphs;
    return _glyphs.emplace(key, g).first->second;
}

void Font::flush_atlas() {
    for (auto& p : atlas().pages) {
        if (!p->dirty) continue;
        // The whole page is sent into the existing texture object, so glyphs cached earlier keep
        // pointing at the right page.
        p->texture->set_image(p->image);
        p->dirty = false;
    }
}

std::size_t Font::atlas_page_count() {
    return atlas().pages.size();
}

std::size_t Font::cached_glyph_count() {
    return atlas().glyphs;
}

}  // namespace pt
