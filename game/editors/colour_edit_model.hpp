#pragma once

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class GachaAsset;

// What the colour editor does to the record it edits, without its nodes: which channel is
// current, putting a colour on it under the skin guard, one undo snapshot per gesture, the
// pattern choice and its colour, copying to every channel. The screen copies the results into
// its swatches and fields.
class ColourEditModel {
public:
    struct Hooks {
        // One whole-record undo snapshot (none without the customiser's controller).
        std::function<void()> snapshot;
        // The active character record: the skin tone and the edited item's patterns.
        std::function<Json*()> record;
        // A colour went onto a channel of the record: the bus's announcement, then the editor's.
        std::function<void(GachaAsset&)> announce;
        std::function<void(const Color&)> push_recent;
        // The pattern choice saves the slot at once; a pattern colour (re)starts the delayed
        // save; both redraw the item and its garment pieces.
        std::function<void()> save_now;
        std::function<void()> save_later;
        std::function<void(Json& record, Json& item)> redraw_item;
    };

    explicit ColourEditModel(Hooks hooks) : _hooks(std::move(hooks)) {}

    void open(GachaAsset* asset, std::string box_id);
    GachaAsset* target_asset() const { return _asset; }
    const std::string& active_box_id() const { return _box_id; }
    const std::string& current_layer() const { return _layer; }
    std::vector<std::string> offered() const;
    // The edited item of the active record; null for the skin or an unknown id.
    Json* edited_item() const;
    bool wears_pattern() const;

    // Pushes the channel left to the recents (not the pattern's) and makes `channel` current.
    void switch_channel(std::string channel);
    // The current channel's colour: the pattern colour for "pattern".
    Color channel_colour() const;

    // A tool's colour (cell, hex, eyedropper): one snapshot when it will change the record,
    // then the colour goes on. False when refused or nothing is edited.
    bool apply_with_snapshot(const Color& colour);
    // The picker's reports: one snapshot at the first accepted colour of a press.
    bool picker_colour(const Color& colour);
    // Any release or touch end: the next picker report starts a new stroke.
    void end_press() { _picker_stroke = false; }
    bool picker_stroke() const { return _picker_stroke; }
    // The editor's hex field; false (nothing changes) for text that is no colour or a
    // refused one. An accepted colour goes to the recents.
    bool submit_hex(std::string_view text, Color* shown = nullptr);
    // The preview colour, opaque, onto c1..c8 and line art; guarded channels that refuse it
    // are skipped. One snapshot and one announcement when anything changes.
    bool copy_to_all(const Color& preview);
    // A press on pattern page cell `cell`; true when the item changed.
    bool press_pattern(int cell);

private:
    // Whether the colour would go on (guard passed, something edited); `out` the colour as
    // it would be stored.
    bool _accepts(const Color& colour, Color* out) const;
    void _put(const Color& colour);

    Hooks _hooks;
    GachaAsset* _asset = nullptr;
    std::string _box_id;
    std::string _layer = "c1";
    bool _picker_stroke = false;
};

}  // namespace pt
