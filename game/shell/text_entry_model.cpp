/*
 * Turns a field's properties and text into what the overlay shows and writes back, and works out
 * rectangles for an added paste button. The functions keep no state, so they can be called in any
 * order. Title making runs through title_for, which picks a source and hands it to
 * capitalise_title when is_all_capitals holds. Text goes through single_line_text on its way back
 * into a single-line field.
 */
#include "game/shell/text_entry_model.hpp"

#include <algorithm>
#include <vector>

#include "engine/ui/utf8.hpp"

namespace pt::text_entry {

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

}  // namespace

// Looks just for a lower-case ASCII letter, so "123" and an empty string also count as all
// capitals.
bool is_all_capitals(std::string_view title) {
    return std::none_of(title.begin(), title.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string capitalise_title(std::string_view title) {
    std::vector<std::string> words;
    std::string word;
    // Skips an empty word, so leading, trailing or doubled separators add no extra spaces to the
    // result.
    auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (char c : title) {
        if (c == ' ' || c == '_') {
            flush();
            continue;
        }
        // In "SLOT10_NAME" the '1' follows 'T' and starts a new word, while the '0' follows a
        // digit and stays, giving "SLOT", "10", "NAME". A letter after a digit does not split:
        // "2ND" becomes "2nd".
        if (is_digit(c) && !word.empty() && is_ascii_letter(word.back())) flush();
        word += c;
    }
    flush();
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += ' ';
        // Bytes of a multi-byte code point are never ASCII letters, so they pass as they are.
        out += upper(w.front());
        for (std::size_t i = 1; i < w.size(); ++i) out += lower(w[i]);
    }
    return out;
}

std::string title_for(std::string_view teo_title, std::string_view placeholder, bool single_line) {
    std::string title;
    if (!teo_title.empty()) {
        title = teo_title;
    } else if (!placeholder.empty() && single_line) {
        std::string_view p = placeholder;
        // The ellipsis character takes three bytes in UTF-8, the same count as the three dots
        // tested next.
        if (ends_with(p, "\u2026")) p.remove_suffix(3);
        if (ends_with(p, "...")) p.remove_suffix(3);
        title = p;
    } else if (!placeholder.empty()) {
        title = placeholder;
    } else {
        title = DEFAULT_TITLE;
    }
    return is_all_capitals(title) ? capitalise_title(title) : title;
}

std::string length_hint(bool single_line, int max_length) {
    if (!single_line || max_length <= 0) return {};
    return "Max Length: " + std::to_string(max_length);
}

std::string single_line_text(std::string_view text, int max_length) {
    std::string cut(max_length > 0 ? utf8::left(text, std::size_t(max_length)) : text);
    std::string out;
    out.reserve(cut.size());
    for (std::size_t i = 0; i < cut.size(); ++i) {
        // Steps over the '\r' of a pair so that its '\n' gives the one space: "a\r\nb" becomes "a
        // b". The cut came first, so a pair counts as two code points towards max_length.
        if (cut[i] == '\r' && i + 1 < cut.size() && cut[i + 1] == '\n') ++i;
        out += (cut[i] == '\n' || cut[i] == '\r') ? ' ' : cut[i];
    }
    return out;
}

std::size_t caret_offset(std::string_view text, std::size_t line, std::size_t column) {
    std::size_t offset = 0;
    std::size_t start = 0;
    for (std::size_t l = 0; l < line; ++l) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;
        offset += utf8::length(text.substr(start, end - start)) + 1;
        start = end + 1;
    }
    return offset + column;
}

PastePlacement paste_between(const RectF& erase, const RectF& save, float min_width) {
    const float left = erase.position.x + erase.size.x;
    const float gap = save.position.x - left;
    // Keeps 12 free on both sides where the gap allows, but min_width wins over that. With Erase
    // ending at 210 and Save starting at 600, the gap is 390, the width 206 and the button starts
    // at 302.
    const float width = std::max(std::min(PASTE_WIDTH, gap - 24), min_width);
    PastePlacement out;
    out.paste = RectF(left + (gap - width) / 2, erase.position.y, width, erase.size.y);
    const float hint_right = save.position.x + save.size.x;
    out.hint = RectF(erase.position.x, erase.position.y + erase.size.y + 4,
                     hint_right - erase.position.x, 30);
    return out;
}

RectF paste_fallback(Vector2 panel_size) {
    return RectF(24, panel_size.y - 80, PASTE_WIDTH, 64);
}

}  // namespace pt::text_entry
