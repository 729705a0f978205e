#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// The record's linked groups (`linked_groups`: lists of unique ids, the first one primary) and
// how cards and popups show them. An id is in at most one group; a group keeps two members or
// more; a group's place in the list gives its colour.
class LinkGroups {
public:
    static constexpr std::array<std::string_view, 8> LINK_COLORS = {
        "ff0000", "ffa500", "ffff00", "00ff00", "00ffff", "1e90ff", "ff00ff", "ffc0cb"};
    static constexpr float CHIP_MIN_WIDTH = 150.0f;
    static constexpr float CHIP_MAX_WIDTH = 360.0f;
    static constexpr float CHIP_HEIGHT = 78.0f;

    static Color colour_at(std::size_t position);

    // The position of the first group that holds `uid`.
    static std::optional<std::size_t> group_of(const Json& record, std::string_view uid);
    // The members of that group, in order; empty when none holds it.
    static std::vector<std::string> members_of(const Json& record, std::string_view uid);

    // Appends `group` after taking its members out of every other group (dropping groups left
    // with fewer than two). False, with nothing changed, for fewer than two members.
    static bool make_group(Json& record, const std::vector<std::string>& group);
    // Removes every group that holds `uid` whole. False when none did.
    static bool break_group_of(Json& record, std::string_view uid);

    // How a card shows its link: white outside every group; a member that is not first is a
    // linked child of the primary.
    struct CardLink {
        Color colour = Color::white();
        bool child = false;
        std::string primary;
    };
    static CardLink card_link(const Json& record, std::string_view uid);

    // "Front Hair_2" reads "Front Hair 2".
    static std::string candidate_label(std::string_view uid);
    // The first two names, and "+N more" for the rest.
    static std::vector<std::string> preview_names(const std::vector<std::string>& names);
    // 64 + 13.5 per character, 150..360 wide, 78 high.
    static Vector2 chip_size(std::string_view name);
};

}  // namespace pt
