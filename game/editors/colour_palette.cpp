/*
 * Builds a popup list of palettes and reports the id of the row that is pressed. Opening it
 * rebuilds the rows from two lists, built-in palettes first and custom ones after, so a change to
 * a list shows at the next opening. A press travels from the row's own signal, which carries the
 * stored id, to the chooser, which emits that id and then closes. The popup, list and close button
 * are looked up by name, so a scene with its own layout must keep those names.
 */
#include "game/editors/colour_palette.hpp"

#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/editors/palette_generator.hpp"

namespace pt {

namespace {

constexpr Vector2 ROW_SIZE{380.0f, 88.0f};
constexpr int ROW_FONT_SIZE = 34;

}  // namespace

SlotPalette::SlotPalette(std::string name) : PictureButton(std::move(name)) {}

void SlotPalette::setup(const std::string& palette_id, const std::string& caption) {
    // The press handler reads this field when it fires, so a second setup changes the reported id
    // without a new connection.
    my_palette_id = palette_id;
    auto* label = dynamic_cast<Label*>(find_child("Caption"));
    if (!label) {
        label = make<Label>("Caption");
        label->set_preset(LayoutPreset::FullRect);
        label->halign = HAlign::Center;
        label->valign = VAlign::Center;
        // The label covers the whole row, so it has to let presses through to the button under it.
        label->set_mouse_filter(MouseFilter::Ignore);
        label->set_font_size(ROW_FONT_SIZE);
    }
    label->set_text(caption);
    if (_wired) return;
    _wired = true;
    pressed.connect(this, [this] { slot_selected.emit(my_palette_id); });
}

ColourPalette::ColourPalette(std::string name) : Control(std::move(name)) {
    for (const auto& [id, caption] : DEFAULT_PALETTES) {
        default_palettes.push_back({std::string(id), std::string(caption)});
    }
}

std::unique_ptr<ColourPalette> ColourPalette::create() {
    auto chooser = std::make_unique<ColourPalette>();
    chooser->set_preset(LayoutPreset::FullRect);
    chooser->set_mouse_filter(MouseFilter::Ignore);
    auto* popup = chooser->make<Panel>("PopupBGPal");
    popup->set_bounds(120, 120, 440, 760);
    auto* title = popup->make<Label>("Title", "PALETTES");
    title->set_bounds(20, 14, 300, 50);
    title->set_font_size(32);
    title->set_mouse_filter(MouseFilter::Ignore);
    popup->make<Button>("Closebutton", "X")->set_bounds(370, 12, 56, 52);
    auto* scroll = popup->make<ScrollArea>("PaletteScroll");
    scroll->set_bounds(20, 76, 400, 664);
    auto* list = scroll->make<VBox>("PaletteListVBox");
    list->h_flags.expand = true;
    list->separation = 8;
    return chooser;
}

void ColourPalette::on_ready() {
    if (auto* close = dynamic_cast<BaseButton*>(find_child("Closebutton"))) {
        close->pressed.connect(this, [this] { _on_close_button_pressed(); });
    }
}

bool ColourPalette::is_default_id(std::string_view palette_id) {
    return is_default_palette_id(palette_id);
}

void ColourPalette::set_custom_palettes(const std::vector<std::string>& names) {
    custom_palettes.clear();
    // The name serves as both id and caption. Rows already on show stay as they are until the next
    // rebuild.
    for (const std::string& name : names) custom_palettes.push_back({name, name});
}

void ColourPalette::open_menu() {
    set_shown(true);
    _rebuild();
    if (auto* popup = dynamic_cast<Control*>(find_child("PopupBGPal"))) popup->set_shown(true);
}

void ColourPalette::close_menu() {
    // With a popup present only the popup is hidden and the chooser itself stays shown; without
    // one the whole control goes.
    if (auto* popup = dynamic_cast<Control*>(find_child("PopupBGPal"))) {
        popup->set_shown(false);
    } else {
        set_shown(false);
    }
}

void ColourPalette::_rebuild() {
    Node* list = find_child("PaletteListVBox");
    if (!list) return;
    while (list->child_count() > 0) list->child(0)->queue_free();
    std::vector<Row> rows = default_palettes;
    rows.insert(rows.end(), custom_palettes.begin(), custom_palettes.end());
    int n = 0;
    for (const Row& row : rows) {
        // An unset factory and one that returns null both lead to the plain row.
        std::unique_ptr<SlotPalette> slot = slot_scene ? slot_scene() : nullptr;
        if (!slot) {
            slot = std::make_unique<SlotPalette>();
            slot->set_min_size(ROW_SIZE);
            slot->custom_draw = [](Painter& p, const Transform2D& xf, const Control& c) {
                p.draw_rect(xf, c.local_rect(), Color(0.93f, 0.92f, 0.98f, 1.0f) * c.draw_color());
            };
        }
        // The counter runs on over both lists: after three built-in palettes the first custom row
        // is "Row3".
        slot->set_name("Row" + std::to_string(n++));
        SlotPalette* added = list->add(std::move(slot));
        added->setup(row.id, row.caption);
        added->slot_selected.connect(this, [this](const std::string& id) { _pick(id); });
    }
}

void ColourPalette::_pick(const std::string& id) {
    palette_selected.emit(id);
    close_menu();
}

}  // namespace pt
