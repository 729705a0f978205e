#pragma once

#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pt {

// --- Saved-item cards ---------------------------------------------------------------------

// A card's picture sits inset by this fraction of the cell on each side.
inline constexpr float SAVED_CARD_INSET = 0.06f;

// The cells of a grid of saved-item cards fitted to the grid's designed size.
struct SavedGridFit {
    bool fitted = false;  // false: a designed width or height of 1 or less, left as laid out
    float cell_width = 0.0f;
    float cell_height = 0.0f;
    float inset_x = 0.0f;  // of the card's picture, left and right
    float inset_y = 0.0f;  // top and bottom
};
SavedGridFit fit_saved_grid(float width, float height, int columns, int count, float h_separation,
                            float v_separation);

// The kind lines of the detail popup.
std::string import_kind_text(const Json& piece);   // "Imported  -  Upper / Shirt"
std::string outfit_kind_text(const Json& outfit);  // "Outfit  -  Hair, Clothing" or "... All"
// A saved pose entry: "Animation" or "Pose", and "  -  <category>" when it has one.
std::string pose_kind_text(const Json& entry);
// A saved pose's name as the popup shows it: "_name" (or the key) without " (anim)".
std::string pose_detail_name(std::string_view key, const Json& entry);

// When an imported piece was made: its "created", else the Unix seconds of its collection id
// ("ca_<seconds>_<n>"), else 0.
std::int64_t import_created(const Json& piece);

// --- Saved-item popup ---------------------------------------------------------------------

// The date line: "Made 14 Nov 2023" (UTC), or "Made before dates were kept" for no date (0 or
// less) or one past the year 9999.
std::string made_date_text(std::int64_t created);

inline constexpr const char* DEFAULT_UPDATE_NOTICE =
    "You're about to update this save to what your character has on now.";

// What an opening of the popup shows and does; every part optional.
struct SavedItemInfo {
    std::string title;
    std::string name;
    std::string kind;
    std::int64_t created = 0;
    TextureRef preview;  // none clears the picture
    bool can_update = false;
    std::string update_notice;  // empty: DEFAULT_UPDATE_NOTICE
    std::function<void()> on_apply;
    std::function<void()> on_update;
    std::function<void()> on_delete;
    std::function<void(const std::string&)> on_rename;
};

// The popup's behaviour without its nodes: the name field's text is passed in wherever a
// rename may be committed. Apply, Update and Delete close the popup before their callback
// runs, so a callback may open it again for another item.
class SavedPopupState {
public:
    enum class Pending { none, update, delete_item };

    std::function<void()> on_closed;  // the popup's `closed`

    void open(SavedItemInfo info);
    bool is_open() const { return _open; }
    Pending pending() const { return _pending; }
    const SavedItemInfo& info() const { return _info; }
    std::string date_text() const { return made_date_text(_info.created); }
    std::string update_notice() const;

    // Commits a pending rename: the trimmed text when it is not empty and not the name as
    // last shown or committed.
    void commit_rename(std::string_view field_text);
    void close(std::string_view field_text);
    void apply(std::string_view field_text);
    void ask_update();
    void ask_delete();
    void confirm_yes(std::string_view field_text);
    void confirm_no();
    // Escape: takes the question away, or closes the popup when none shows.
    void cancel(std::string_view field_text);

private:
    void _finish(std::string_view field_text);

    SavedItemInfo _info;
    std::string _opened_name;
    Pending _pending = Pending::none;
    bool _open = false;
};

}  // namespace pt
