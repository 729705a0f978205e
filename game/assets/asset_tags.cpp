/*
 * Matches search text against words built from a piece's art stem and from a JSON tag table. The
 * table sits in one static object shared by all calls; the first search fills it through
 * loaded_table, and use_data_root resets it. matches splits the query into terms and looks for
 * each one inside the words that tags_for returns.
 */
#include "game/assets/asset_tags.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/path_guard.hpp"
#include "game/assets/art_bank.hpp"
#include "game/assets/art_name.hpp"
#include "game/assets/json_members.hpp"

namespace pt {

namespace {

struct TagTable {
    std::filesystem::path data_root;
    // Kept apart from `tags`, because an empty map can also mean that the read failed.
    bool attempted = false;
    StringMap<std::vector<std::string>> tags;
};

TagTable& table() {
    static TagTable t;
    return t;
}

// A tag that is not text is taken as its JSON form, so the number 12 can be found as "12".
std::string tag_text(const Json& tag) {
    return to_lower_ascii(tag.is_string() ? tag.get<std::string>() : tag.dump());
}

void read_table(TagTable& t) {
    // Marked first: a missing or broken table is not tried again this run.
    t.attempted = true;
    std::optional<std::filesystem::path> file;
    if (!t.data_root.empty()) file = PathGuard::resolve(t.data_root, AssetTags::TAGS_PATH);
    if (!file || !Files::exists(*file)) {
        Log::warningf("AssetTags: %s missing - search will fall back to names only",
                      std::string(AssetTags::TAGS_PATH).c_str());
        return;
    }
    const std::optional<std::string> text = Files::read(*file);
    if (!text) return;
    StringMap<std::vector<std::string>> tags;
    const bool ok = read_json_members(*text, [&](std::string&& stem, Json&& value) {
        std::vector<std::string> words;
        if (value.is_array()) {
            for (const Json& tag : value) words.push_back(tag_text(tag));
        }
        // Keys go in as written while tags_for looks up a lower-case stem, so table keys must be
        // lower case. A value that is not a list gives the stem no tags.
        tags.insert_or_assign(std::move(stem), std::move(words));
    });
    // Built aside and moved in only when the whole file parsed, so a broken table leaves no
    // partial tags.
    if (ok) t.tags = std::move(tags);
}

const TagTable& loaded_table() {
    TagTable& t = table();
    if (!t.attempted) read_table(t);
    return t;
}

bool is_blank(char c) {
    return trim_blanks(std::string_view(&c, 1)).empty();
}

}  // namespace

void AssetTags::use_data_root(const std::filesystem::path& data_root) {
    TagTable& t = table();
    t.data_root = data_root;
    t.attempted = false;
    t.tags.clear();
}

std::vector<std::string> AssetTags::tags_for(std::string_view prefix) {
    const TagTable& t = loaded_table();
    const std::string stem = to_lower_ascii(art_stem(prefix));
    if (stem.empty()) return {};
    std::vector<std::string> words{stem};
    std::string digits;
    // Joins digits from anywhere in the stem: "p0105_upperl" adds "0105" and "105", while
    // "p01_hand2" adds "012" and "12".
    for (char c : stem) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (!digits.empty()) {
        // Must be worked out before `digits` is moved from on the next line.
        std::string number = strip_leading_zeros(digits);
        words.push_back(std::move(digits));
        words.push_back(std::move(number));
    }
    const auto it = t.tags.find(stem);
    if (it != t.tags.end()) words.insert(words.end(), it->second.begin(), it->second.end());
    return words;
}

bool AssetTags::matches(std::string_view prefix, std::string_view query) {
    const std::string text = to_lower_ascii(trim_blanks(query));
    if (text.empty()) {
        loaded_table();  // the first search reads the table either way
        return true;
    }
    const std::vector<std::string> words = tags_for(prefix);
    std::size_t start = 0;
    while (start < text.size()) {
        if (is_blank(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && !is_blank(text[end])) ++end;
        const std::string_view term(text.data() + start, end - start);
        bool found = false;
        // Each term may be found in a different word. For "eye0057" the query "Eye 57" matches;
        // "eye 58" fails at its second term.
        for (const std::string& word : words) {
            if (word.find(term) != std::string::npos) {
                found = true;
                break;
            }
        }
        if (!found) return false;
        start = end;
    }
    return true;
}

}  // namespace pt
