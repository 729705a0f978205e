#include "game/shell/profanity.hpp"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/log.hpp"
#include "engine/resources/json.hpp"

namespace pt {

extern const std::string_view WORD_FILTER_TEXT;

namespace {

// The shared cache: empty until the first censor that needs it.
std::optional<WordLists>& cache() {
    static std::optional<WordLists> lists;
    return lists;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Word characters are ASCII letters, digits and "_"; every byte of a multi-byte UTF-8
// sequence is 0x80 or above, so no code point outside ASCII is one.
bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_entry(std::string_view w) {
    return !w.empty() &&
           std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> read_list(const Json& doc, const char* key, std::set<std::string>& seen) {
    std::vector<std::string> out;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        Log::errorf("Profanity: word list \"%s\" missing", key);
        return out;
    }
    for (const Json& entry : *it) {
        const std::string* word = entry.is_string() ? entry.get_ptr<const std::string*>() : nullptr;
        if (!word || !is_entry(*word)) {
            Log::errorf("Profanity: entry of \"%s\" is not a word of letters a to z: %s", key,
                        entry.dump().c_str());
            continue;
        }
        if (!seen.insert(*word).second) {
            Log::errorf("Profanity: \"%s\" is listed twice", word->c_str());
            continue;
        }
        out.push_back(*word);
    }
    return out;
}

// Masks every occurrence of `word` in `lowered` (and the same bytes of `out`). Both texts
// have ASCII letters folded alike, and a mask is "*", which no entry contains, so searching
// on past each mask finds what searching again from the start would.
void mask_all(std::string& lowered, std::string& out, std::string_view word, bool whole) {
    std::size_t from = 0;
    while ((from = lowered.find(word, from)) != std::string::npos) {
        const std::size_t end = from + word.size();
        const bool bounded = !whole || ((from == 0 || !is_word_char(lowered[from - 1])) &&
                                        (end == lowered.size() || !is_word_char(lowered[end])));
        if (!bounded) {
            ++from;
            continue;
        }
        std::fill(lowered.begin() + from, lowered.begin() + end, '*');
        std::fill(out.begin() + from, out.begin() + end, '*');
        from = end;
    }
}

}  // namespace

WordLists Profanity::parse_lists(std::string_view json_text) {
    WordLists lists;
    const std::optional<Json> doc = parse_json(json_text);
    if (!doc || !doc->is_object()) {
        Log::error("Profanity: word lists unreadable");
        return lists;
    }
    std::set<std::string> seen;
    lists.stems = read_list(*doc, "substring_words", seen);
    lists.whole_words = read_list(*doc, "word_boundary_words", seen);
    return lists;
}

WordLists Profanity::packaged_lists() {
    return parse_lists(WORD_FILTER_TEXT);
}

void Profanity::_build() {
    if (!cache()) cache() = packaged_lists();
}

const WordLists& Profanity::lists() {
    _build();
    return *cache();
}

void Profanity::use_lists(WordLists lists) {
    cache() = std::move(lists);
}

void Profanity::use_packaged_lists() {
    cache().reset();
}

std::string Profanity::censor(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), is_blank)) return std::string(text);
    const WordLists& words = lists();
    std::string out(text);
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), fold);
    for (const std::string& stem : words.stems) mask_all(lowered, out, stem, false);
    for (const std::string& word : words.whole_words) mask_all(lowered, out, word, true);
    return out;
}

}  // namespace pt
