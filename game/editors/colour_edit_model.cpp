/*
 * Applies colour edits to either of two targets: the asset's layers, or the pattern colour in the
 * character record when the current layer is "pattern". The tools go through _accepts, then one
 * undo snapshot, then _put, so a refused colour leaves neither a change nor an undo step. Saving,
 * redrawing and announcing are left to the hooks, which may be empty and are tested before use.
 * The asset is borrowed and has to outlive the editing session.
 */
#include "game/editors/colour_edit_model.hpp"

#include "engine/resources/colour.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/editors/colour_channels.hpp"
#include "game/editors/colour_hex.hpp"
#include "game/editors/pattern_choice.hpp"

#include <algorithm>

namespace pt {

namespace {

// Used when there is no record or item, so the guard and the pattern lookup can still be given an
// object to read.
const Json EMPTY_RECORD = Json::object();

}  // namespace

void ColourEditModel::open(GachaAsset* asset, std::string box_id) {
    _asset = asset;
    _box_id = std::move(box_id);
    // offered() reads _asset, so the asset has to be set first. With a null asset all channels are
    // offered and this gives c1.
    _layer = opening_channel(offered());
    _picker_stroke = false;
}

std::vector<std::string> ColourEditModel::offered() const {
    return offered_channels(_asset);
}

Json* ColourEditModel::edited_item() const {
    Json* record = _hooks.record ? _hooks.record() : nullptr;
    if (!record || !record->is_object()) return nullptr;
    auto items = record->find("items");
    if (items == record->end() || !items->is_array()) return nullptr;
    for (Json& item : *items) {
        // The type is checked on a temporary first: [] on a mutable item would add the key if it
        // were missing.
        if (item.is_object() && item.value("unique_id", Json()).is_string() &&
            item["unique_id"].get<std::string>() == _box_id) {
            return &item;
        }
    }
    return nullptr;
}

bool ColourEditModel::wears_pattern() const {
    const Json* item = edited_item();
    return item && PatternChoice::pattern_slot(*item).has_value();
}

void ColourEditModel::switch_channel(std::string channel) {
    if (_asset && channel != _layer && _layer != PATTERN_LAYER && _hooks.push_recent) {
        // The colour has to be read before _layer changes, or the recents would get that of the
        // new channel.
        _hooks.push_recent(channel_colour());
    }
    _layer = std::move(channel);
}

Color ColourEditModel::channel_colour() const {
    if (_layer == PATTERN_LAYER) {
        const Json* item = edited_item();
        return PatternChoice::pattern_colour(item ? *item : EMPTY_RECORD);
    }
    if (!_asset) return Color::white();
    // Text that doesn't parse as a colour shows as white.
    return parse_colour(_asset->layer_colour(_layer)).value_or(Color::white());
}

bool ColourEditModel::_accepts(const Color& colour, Color* out) const {
    if (!_asset) return false;
    if (_layer == PATTERN_LAYER) {
        const Json* item = edited_item();
        // The skin guard isn't asked for a pattern colour; it only needs an item with a pattern
        // slot.
        if (!item || !PatternChoice::pattern_slot(*item)) return false;
        *out = colour;
        return true;
    }
    const Json* record = _hooks.record ? _hooks.record() : nullptr;
    const std::optional<Color> guarded =
        guard_colour(_box_id, _layer, colour, record ? *record : EMPTY_RECORD);
    if (!guarded) return false;
    *out = *guarded;
    return true;
}

void ColourEditModel::_put(const Color& colour) {
    if (_layer == PATTERN_LAYER) {
        Json* record = _hooks.record ? _hooks.record() : nullptr;
        Json* item = edited_item();
        // When set_colour reports false, neither a save nor a redraw follows.
        if (!record || !item || !PatternChoice::set_colour(*item, colour)) return;
        if (_hooks.save_later) _hooks.save_later();
        if (_hooks.redraw_item) _hooks.redraw_item(*record, *item);
        return;
    }
    // _asset is used unchecked here because callers reach this point only after _accepts has
    // refused a null asset.
    _asset->set_layer_colour(_layer, colour_to_hex8(colour));
    if (_hooks.announce) _hooks.announce(*_asset);
}

bool ColourEditModel::apply_with_snapshot(const Color& colour) {
    Color stored;
    if (!_accepts(colour, &stored)) return false;
    // Taken between the check and the write, so undo brings back the colour from before the edit.
    if (_hooks.snapshot) _hooks.snapshot();
    _put(stored);
    return true;
}

bool ColourEditModel::picker_colour(const Color& colour) {
    Color stored;
    if (!_accepts(colour, &stored)) return false;
    if (!_picker_stroke) {
        // Set only once a colour is accepted. If the first two of thirty reports in a drag are
        // refused, the third takes the snapshot and the other twenty-seven share it.
        _picker_stroke = true;
        if (_hooks.snapshot) _hooks.snapshot();
    }
    _put(stored);
    return true;
}

bool ColourEditModel::submit_hex(std::string_view text, Color* shown) {
    const std::optional<Color> colour = parse_editor_hex(text);
    if (!colour) return false;
    // Written before the guard is asked, so the caller gets the parsed colour even when false is
    // returned.
    if (shown) *shown = *colour;
    if (!apply_with_snapshot(*colour)) return false;
    if (_hooks.push_recent) _hooks.push_recent(*colour);
    return true;
}

bool ColourEditModel::copy_to_all(const Color& preview) {
    if (!_asset) return false;
    Color colour = preview;
    colour.a = 1.0f;
    const Json* record = _hooks.record ? _hooks.record() : nullptr;
    // The channels are gathered before anything is written, so the snapshot still shows the old
    // state. For a skin-like colour a Shirt has its colour channels skipped and line art still
    // takes it.
    std::vector<std::string_view> taking;
    for (std::string_view channel : GachaAsset::ALL_LAYERS) {
        if (guard_colour(_box_id, channel, colour, record ? *record : EMPTY_RECORD)) {
            taking.push_back(channel);
        }
    }
    if (taking.empty()) return false;
    if (_hooks.snapshot) _hooks.snapshot();
    const std::string text = colour_to_hex8(colour);
    for (std::string_view channel : taking) _asset->set_layer_colour(channel, text);
    if (_hooks.announce) _hooks.announce(*_asset);
    return true;
}

bool ColourEditModel::press_pattern(int cell) {
    Json* record = _hooks.record ? _hooks.record() : nullptr;
    Json* item = edited_item();
    // A press that would change nothing stops here and costs no undo step or save.
    if (!record || !item || !PatternChoice::would_change(*item, cell, _layer)) return false;
    if (_hooks.snapshot) _hooks.snapshot();
    PatternChoice::choose(*item, cell, _layer);
    // A still pending colour save is covered by this one.
    if (_hooks.save_now) _hooks.save_now();
    if (_hooks.redraw_item) _hooks.redraw_item(*record, *item);
    // The redraw may have rebuilt the items; look the item up again.
    if (!wears_pattern() && _layer == PATTERN_LAYER) _layer = "c1";
    return true;
}

}  // namespace pt
