#pragma once

#include "engine/core/signal.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pt {

class Label;
class VBox;

// A row of the palette chooser: a picture button with a caption, answering with its id.
class SlotPalette : public PictureButton {
    PT_NODE_COPY(SlotPalette)
public:
    explicit SlotPalette(std::string name = {});

    std::string my_palette_id;
    Signal<std::string> slot_selected;

    // Remembers the id, sets the caption; its own press is connected once.
    void setup(const std::string& palette_id, const std::string& caption);

protected:
    // A copy has no connections, so it wires its own press again.
    SlotPalette(const SlotPalette& other)
        : PictureButton(other), my_palette_id(other.my_palette_id) {}

private:
    bool _wired = false;
};

// The palette chooser of the colour editor's palettes tab: the built-in palettes, then the
// player's own, one row each. Picking a row reports its id and closes the chooser.
class ColourPalette : public Control {
    PT_NODE_COPY(ColourPalette)
public:
    struct Row {
        std::string id;
        std::string caption;
    };

    explicit ColourPalette(std::string name = "SelectPaletteMenu");

    // The standard layout: the popup `PopupBGPal` with its list and close button.
    static std::unique_ptr<ColourPalette> create();

    std::vector<Row> default_palettes;
    std::vector<Row> custom_palettes;
    // Makes one row; none: a plain `SlotPalette` of at least 380 by 88 units.
    std::function<std::unique_ptr<SlotPalette>()> slot_scene;

    Signal<std::string> palette_selected;

    void open_menu();
    void close_menu();
    void set_custom_palettes(const std::vector<std::string>& names);
    static bool is_default_id(std::string_view palette_id);

    void _on_close_button_pressed() { close_menu(); }

protected:
    void on_ready() override;

private:
    void _rebuild();
    void _pick(const std::string& id);
};

}  // namespace pt
