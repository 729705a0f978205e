/*
 * Holds the rules behind the profile fields, the two-press export button and the paged list of
 * recent imports. The text helpers and the paging keep no state, while the export control
 * remembers whether it was pressed and which code it holds. Its reset forgets both, so the next
 * press counts as a first one.
 */
#include "game/customiser/profile_codes.hpp"

#include <algorithm>

#include "engine/resources/json_value.hpp"

namespace pt {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string ProfileText::format_birthday(std::string_view typed) {
    std::string digits;
    for (char c : typed)
        if (c >= '0' && c <= '9' && digits.size() < 6) digits.push_back(c);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == 2 || i == 4) out.push_back('/');
        out.push_back(digits[i]);
    }
    return out;
}

std::size_t ProfileText::caret_after_rewrite(std::size_t column, std::string_view clean) {
    return std::min(column, length(clean));
}

std::string ProfileText::trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string ProfileText::import_code(std::string_view field, std::string_view clipboard) {
    std::string code = trimmed(field);
    return code.empty() ? trimmed(clipboard) : code;
}

std::size_t ProfileText::length(std::string_view text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" adds
    // 1.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

ExportControl::Press ExportControl::press(const std::function<std::string()>& make,
                                          std::string_view shown_text) {
    Press out;
    std::string made = make ? make() : std::string();
    if (!_armed) {
        _armed = true;
        _code = std::move(made);
        out.show = _code;
        return out;
    }
    // An empty result never replaces the held code, so a failed make still leaves the earlier one
    // to copy.
    if (!made.empty() && made != _code) {
        _code = std::move(made);
        out.show = _code;
    }
    // Without a held code, the text on screen is copied instead.
    out.copy = _code.empty() ? std::string(shown_text) : _code;
    return out;
}

bool ExportControl::reset() {
    if (!_armed) return false;
    _armed = false;
    _code.clear();
    return true;
}

int RecentImportsPage::pages(const Json& list) {
    const int n = list.is_array() ? int(list.size()) : 0;
    // Rounds up: 13 entries give (13 + 5) / 6 = 3 pages. An empty or non-array list still has one
    // page, which keeps the upper bound in clamp_page at 0 or more.
    return std::max(1, (n + RECENTS_PER_PAGE - 1) / RECENTS_PER_PAGE);
}

int RecentImportsPage::clamp_page(const Json& list, int page) {
    return std::clamp(page, 0, pages(list) - 1);
}

std::vector<RecentImportsPage::Slot> RecentImportsPage::slots(const Json& list, int page) {
    std::vector<Slot> out;
    if (!list.is_array()) return out;
    const std::size_t first = std::size_t(clamp_page(list, page)) * RECENTS_PER_PAGE;
    for (std::size_t i = first; i < list.size() && i < first + RECENTS_PER_PAGE; ++i) {
        const Json& entry = list[i];
        // A skipped entry still uses its place, so the page comes out shorter and nothing moves up
        // from the next one.
        if (!entry.is_object()) continue;
        Slot slot;
        const Json* name = find_member(entry, "name");
        slot.name = name && name->is_string() ? name->get<std::string>() : "Unnamed";
        if (const Json* code = find_member(entry, "code"); code && code->is_string())
            slot.code = code->get<std::string>();
        out.push_back(std::move(slot));
    }
    return out;
}

}  // namespace pt
