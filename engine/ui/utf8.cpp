/*
 * Converts between UTF-8 bytes and code points, and cuts and joins strings by code point index.
 * next reads one code point and moves the byte index on; decode, length and byte_offset repeat it,
 * and the slicing functions find their cuts through byte_offset. Malformed input raises no error:
 * next yields U+FFFD and moves on one byte, so a bad byte counts as one character.
 */
#include "engine/ui/utf8.hpp"

namespace pt::utf8 {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;
bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

// Needs i < s.size(). It moves i on by at least one byte, so loops built on it end. C3 A9 gives
// 0x03 << 6 | 0x29 = 0xE9.
char32_t next(std::string_view s, std::size_t& i) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c0 < 0x80) {
        ++i;
        return c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
    } else {
        ++i;
        return REPLACEMENT;
    }
    // A sequence cut off by the end gives up just its lead byte, so E2 86 alone yields two
    // replacements.
    if (i + std::size_t(extra) >= s.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if (!continuation(c)) {
            ++i;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t MIN_FOR[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += std::size_t(extra) + 1;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+2192 becomes E2 86 92: its top 4 bits, then two groups of 6.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) out += next(s, i);
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) append(out, c);
    return out;
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) next(s, i);
    return n;
}

// An index past the end gives s.size(), so the slicing functions accept positions and counts that
// are too large.
std::size_t byte_offset(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < index && i < s.size(); ++n) next(s, i);
    return i;
}

std::string_view left(std::string_view s, std::size_t count) {
    return s.substr(0, byte_offset(s, count));
}

std::string substr(std::string_view s, std::size_t first, std::size_t count) {
    const std::size_t a = byte_offset(s, first);
    // Counting on from a avoids the sum first + count, which could overflow for a huge count.
    const std::size_t b = a + byte_offset(s.substr(a), count);
    return std::string(s.substr(a, b - a));
}

std::string erase(std::string_view s, std::size_t first, std::size_t count) {
    const std::size_t a = byte_offset(s, first);
    const std::size_t b = a + byte_offset(s.substr(a), count);
    return std::string(s.substr(0, a)) + std::string(s.substr(b));
}

// A position past the end appends the text.
std::string insert(std::string_view s, std::size_t at, std::string_view text) {
    const std::size_t a = byte_offset(s, at);
    return std::string(s.substr(0, a)) + std::string(text) + std::string(s.substr(a));
}

}  // namespace pt::utf8
