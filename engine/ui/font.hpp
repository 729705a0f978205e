#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"

struct _TTF_Font;

namespace pt {

// One glyph in the shared atlas: drawn white, tinted when drawn.
struct Glyph {
    TextureRef page;  // null for a glyph with no pixels (a blank)
    RectF src;        // in page pixels
    Vector2 offset;   // top-left of the bitmap from (pen x, line top)
    float advance = 0;
};

// A TrueType file, opened at each size (and outline width) asked for. Glyphs it lacks come
// from its fallbacks, in order; glyph pictures are cached in shared atlas pages.
class Font {
public:
    // Null when the file cannot be read as a font, with a warning the first time for that
    // path. The file is known by its content (TrueType, OpenType, WOFF, WOFF2), whatever its
    // name says.
    static std::shared_ptr<Font> open(const std::filesystem::path& file);
    // The system's "sans-serif" font, looked up once; null when the system names none.
    static std::shared_ptr<Font> system_sans();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return _file; }
    void add_fallback(std::shared_ptr<Font> font);
    const std::vector<std::shared_ptr<Font>>& fallbacks() const { return _fallbacks; }

    // Metrics at a size, in units (one unit per pixel of the design area).
    float ascent(int size);
    float height(int size);     // ascent + descent
    float line_skip(int size);  // the font's own distance from one baseline to the next
    bool provides(char32_t cp);

    // With outline > 0 the glyph is the outline ring around the letter (drawn beneath it).
    const Glyph& glyph(char32_t cp, int size, int outline = 0);
    float kerning(char32_t left, char32_t right, int size);

    // Atlas pages whose pixels changed since the last call are re-sent to their textures.
    static void flush_atlas();
    static std::size_t atlas_page_count();
    static std::size_t cached_glyph_count();

private:
    Font(std::filesystem::path file, std::vector<unsigned char> bytes)
        : _file(std::move(file)), _bytes(std::move(bytes)) {}
    _TTF_Font* _face(int size, int outline);
    // A new face of the font's bytes at `size`; null when they are no font.
    _TTF_Font* _open_face(int size) const;
    // The font that draws cp: this one or the first fallback that has it.
    Font* _owner_of(char32_t cp);

    std::filesystem::path _file;
    // The file's bytes, which every face reads from; they outlive the faces (closed in ~Font).
    std::vector<unsigned char> _bytes;
    std::vector<std::shared_ptr<Font>> _fallbacks;
    std::map<std::pair<int, int>, _TTF_Font*> _faces;
    std::map<std::tuple<char32_t, int, int>, Glyph> _glyphs;
};

}  // namespace pt
