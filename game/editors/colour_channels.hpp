#pragma once

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class GachaAsset;

inline constexpr std::array<std::string_view, 9> COLOUR_LAYER_STRIP_ORDER = {
    "lineart", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
inline constexpr int COLOUR_LAYERS_PER_PAGE = 4;
inline constexpr std::string_view PATTERN_LAYER = "pattern";

// Which channels the colour editor offers for a record, in c1..c8, lineart order: the
// record's own `layers` list, else the channels its art has, else all of them (also with no
// record at all).
std::vector<std::string> offered_channels(const GachaAsset* asset);
// The channel an opening starts on: c1 when offered, else the first offered one.
std::string opening_channel(const std::vector<std::string>& offered);

// The channel strip cut into pages: the offered channels in strip order (the whole strip
// when none is offered), "pattern" last while the item wears one.
class ColourStrip {
public:
    ColourStrip(const std::vector<std::string>& offered, bool wears_pattern);

    int page_count() const;
    int clamp_page(int page) const;
    // The entries on one page (clamped into range).
    std::vector<std::string> page(int page) const;
    const std::vector<std::string>& entries() const { return _entries; }

private:
    std::vector<std::string> _entries;
};

// The always-clothed guard: a Shirt keeps every colour channel clear of the skin tone, the
// pants family only c1; line art, the skin and every other piece are never guarded.
bool is_guarded_channel(std::string_view box_id, std::string_view channel);
// What a guarded channel does to a colour offered to it: forced opaque, and refused (nothing)
// when it would pass for the record's skin tone. Unguarded channels take it as it is.
std::optional<Color> guard_colour(std::string_view box_id, std::string_view channel,
                                  const Color& colour, const Json& record);

}  // namespace pt
