#pragma once

#include "engine/core/color.hpp"
#include "engine/core/signal.hpp"

#include <string>
#include <string_view>

namespace pt {

// What the main menu asks of the popups that other subsystems put in it, found by node name
// and tested with dynamic_cast; a popup without the capability has that feature switched off.

// The background popup: opens on its background tab.
class OpensOnBackground {
public:
    virtual ~OpensOnBackground() = default;
    virtual void open() = 0;
};

// The background popup's colour operations; it applies and saves each change itself.
class StageColours {
public:
    virtual ~StageColours() = default;
    virtual void set_layer_colour(int layer, const Color& colour) = 0;
    virtual void set_stage_tint(const Color& colour) = 0;
};

// The compact colour popup: opened for one key, it reports each colour picked for that key.
class KeyedColourPopup {
public:
    virtual ~KeyedColourPopup() = default;
    virtual void open(const std::string& key, const Color& colour) = 0;
    virtual Signal<Color, std::string>& colour_changed_signal() = 0;
    virtual Signal<>& closed_signal() = 0;
};

// Offered by the owner of a background popup, which asks it to open the colour popup.
class StageColourMenuOwner {
public:
    virtual ~StageColourMenuOwner() = default;
    virtual void open_stage_colour_menu(const std::string& key, const Color& colour) = 0;
    virtual void hide_stage_colour_menu() = 0;
};

// Where a colour picked for a key goes: "tint" to the stage tint, "0" to "2" to that layer,
// anything else nowhere (the stage popup sends only these, and a layer index past its list
// would grow the list without end).
struct ColourRoute {
    enum class Kind { None, Tint, Layer };
    Kind kind = Kind::None;
    int layer = -1;

    static ColourRoute of(std::string_view key);
};

}  // namespace pt
