/*
 * Computes the cell sizes, kind lines, names and dates of saved items, and runs the popup's
 * behaviour as a small state machine without nodes. open() stores an item, ask_update() and
 * ask_delete() only record a question, and confirm_yes() or apply() carries the action out. Each
 * way of closing goes through _finish(), which commits a rename, clears the state and then reports
 * on_closed. The action's own callback comes last, when the state is ready for another open().
 */
#include "game/collections/saved_items.hpp"

#include "engine/resources/json_value.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace pt {
namespace {

// Trims spaces only; tabs and other blanks stay. Empty or all-space text gives an empty string.
std::string trimmed_spaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

SavedGridFit fit_saved_grid(float width, float height, int columns, int count, float h_separation,
                            float v_separation) {
    SavedGridFit fit;
    if (width <= 1.0f || height <= 1.0f) return fit;
    // At least one column and one row, so the divisions below never divide by zero, even for a
    // count of 0.
    columns = std::max(columns, 1);
    // Rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = std::max((count + columns - 1) / columns, 1);
    fit.fitted = true;
    // A width of 620 with 3 columns and a separation of 10 gives (620 - 20) / 3 = 200, and an
    // inset of 12. The floor of 8 keeps a cell positive when the separations use up the whole
    // width; such cells can then overrun the grid.
    fit.cell_width = std::max(
        (width - h_separation * static_cast<float>(columns - 1)) / static_cast<float>(columns),
        8.0f);
    fit.cell_height = std::max(
        (height - v_separation * static_cast<float>(rows - 1)) / static_cast<float>(rows), 8.0f);
    fit.inset_x = fit.cell_width * SAVED_CARD_INSET;
    fit.inset_y = fit.cell_height * SAVED_CARD_INSET;
    return fit;
}

std::string import_kind_text(const Json& piece) {
    return "Imported  -  " + get_string(piece, "main_cat", "Asset") + " / " +
           get_string(piece, "base_type");
}

std::string outfit_kind_text(const Json& outfit) {
    std::string parts;
    for (const Json& part : get_array(outfit, "part_types")) {
        if (!part.is_string()) continue;
        if (!parts.empty()) parts += ", ";
        parts += part.get<std::string>();
    }
    return "Outfit  -  " + (parts.empty() ? std::string("All") : parts);
}

std::string pose_kind_text(const Json& entry) {
    // An entry without "_type" reads as a plain "Pose", and its "_category" is not looked at.
    const bool keyed = entry.is_object() && entry.contains("_type");
    const bool animated = keyed && get_string(entry, "_type", "static") == "animated";
    std::string kind = animated ? "Animation" : "Pose";
    const std::string category = keyed ? get_string(entry, "_category") : std::string{};
    if (!category.empty()) kind += "  -  " + category;
    return kind;
}

std::string pose_detail_name(std::string_view key, const Json& entry) {
    std::string name = get_string(entry, "_name", key);
    constexpr std::string_view anim = " (anim)";
    // Removes one suffix, at the end only: "Wave (anim)" becomes "Wave".
    if (name.ends_with(anim)) name.erase(name.size() - anim.size());
    return name;
}

std::int64_t import_created(const Json& piece) {
    // A "created" member settles the matter, and the id is then not consulted.
    if (piece.is_object() && piece.contains("created"))
        return get_int<std::int64_t>(piece, "created", 0);
    const std::string id = get_string(piece, "id");
    const std::size_t first = id.find('_');
    if (first == std::string::npos) return 0;
    const std::size_t second = id.find('_', first + 1);
    if (second == std::string::npos) return 0;
    // The text between the first two underscores: "ca_1700000000_3" gives 1700000000.
    const std::string digits = id.substr(first + 1, second - first - 1);
    // Eighteen digits always fit in 64 bits, so with the digit check std::stoll cannot throw on a
    // malformed id.
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoll(digits);
}

std::string made_date_text(std::int64_t created) {
    constexpr std::int64_t LAST_SECOND_OF_9999 = 253402300799;
    if (created <= 0 || created > LAST_SECOND_OF_9999) return "Made before dates were kept";
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = static_cast<std::time_t>(created);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // tm_mon counts from 0 and tm_year from 1900: 1700000000 gives month 10 and year 123, so "Made
    // 14 Nov 2023".
    return "Made " + std::to_string(tm.tm_mday) + " " + MONTHS[tm.tm_mon] + " " +
           std::to_string(tm.tm_year + 1900);
}

std::string SavedPopupState::update_notice() const {
    return _info.update_notice.empty() ? std::string(DEFAULT_UPDATE_NOTICE) : _info.update_notice;
}

// Replaces whatever was open, without committing its rename or running on_closed. The pending
// question is reset so that it cannot carry over to the new item.
void SavedPopupState::open(SavedItemInfo info) {
    _info = std::move(info);
    _opened_name = _info.name;
    _pending = Pending::none;
    _open = true;
}

void SavedPopupState::commit_rename(std::string_view field_text) {
    if (!_open) return;
    const std::string name = trimmed_spaces(field_text);
    if (name.empty() || name == _opened_name) return;
    // Remembered before the callback runs, so that the second commit inside _finish() finds the
    // same name and does not rename again.
    _opened_name = name;
    if (_info.on_rename) _info.on_rename(name);
}

// The rename must come first, while _info still holds on_rename. on_closed comes last, so its
// handler already sees a closed, empty state.
void SavedPopupState::_finish(std::string_view field_text) {
    commit_rename(field_text);
    _open = false;
    _pending = Pending::none;
    _info = SavedItemInfo{};
    if (on_closed) on_closed();
}

void SavedPopupState::close(std::string_view field_text) {
    if (_open) _finish(field_text);
}

void SavedPopupState::apply(std::string_view field_text) {
    if (!_open) return;
    commit_rename(field_text);
    // Copied out because _finish() empties _info.
    std::function<void()> callback = _info.on_apply;
    _finish(field_text);
    if (callback) callback();
}

void SavedPopupState::ask_update() {
    if (_open) _pending = Pending::update;
}

void SavedPopupState::ask_delete() {
    if (_open) _pending = Pending::delete_item;
}

void SavedPopupState::confirm_yes(std::string_view field_text) {
    if (!_open || _pending == Pending::none) return;
    // Kept in a local, since the choice of callback below still needs it after _pending is reset.
    const Pending pending = _pending;
    _pending = Pending::none;
    commit_rename(field_text);
    std::function<void()> callback = pending == Pending::update ? _info.on_update : _info.on_delete;
    _finish(field_text);
    if (callback) callback();
}

void SavedPopupState::confirm_no() {
    _pending = Pending::none;
}

void SavedPopupState::cancel(std::string_view field_text) {
    if (!_open) return;
    if (_pending != Pending::none) {
        confirm_no();
    } else {
        close(field_text);
    }
}

}  // namespace pt
