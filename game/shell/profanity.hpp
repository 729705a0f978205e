#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The two word lists the filter masks: stems matched anywhere, also inside longer words, and
// whole words matched only between word boundaries. Entries are lower-case letters a to z.
struct WordLists {
    std::vector<std::string> stems;
    std::vector<std::string> whole_words;
};

// Masks offensive words in what the player types: every listed stem, then every listed whole
// word, is replaced by one "*" per letter. Letters outside a to z never match and, like every
// code point that is not an ASCII letter, digit or "_", count as word boundaries; ASCII
// letters match without regard to case. The result always has as many code points (and bytes)
// as the input, and broken UTF-8 passes through unchanged. Main thread only.
class Profanity {
public:
    static constexpr std::size_t STEM_COUNT = 46;
    static constexpr std::size_t WHOLE_WORD_COUNT = 40;

    static std::string censor(std::string_view text);

    // The lists in use, built from the packaged data on first use.
    static const WordLists& lists();
    // The packaged lists compiled into the program (read anew on each call).
    static WordLists packaged_lists();
    // Parses a list document {"substring_words": [...], "word_boundary_words": [...]}. Entries
    // that are not 1 or more letters a to z, and repeats, are dropped with an error line.
    static WordLists parse_lists(std::string_view json_text);

    // Replaces the lists in use (tests); use_packaged_lists() goes back to the packaged ones.
    static void use_lists(WordLists lists);
    static void use_packaged_lists();

private:
    static void _build();
};

}  // namespace pt
