/*
 * Builds the layer-sheet panel with its title, hint, category buttons, export-all button and two
 * check boxes, and returns it hidden. It only lays out controls and connects no events. The node
 * names are the handles by which other code can find the buttons, so renaming one also affects
 * whoever looks it up.
 */
#include "game/customiser/profile_sheet_ui.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"

namespace pt {

Control* build_profile_sheet_ui(Node& ui_layer) {
    auto* panel = ui_layer.make<Panel>("ProfileSheetUI");
    panel->set_bounds(1000, 250, 880, 640);
    panel->hide();
    auto* title = panel->make<Label>("Title", "LAYER SHEET");
    title->set_bounds(30, 20, 820, 60);
    title->halign = HAlign::Center;
    title->set_font_size(36);
    auto* hint = panel->make<Label>("Hint", "Export the worn pieces as transparent PNG pictures");
    hint->set_bounds(30, 80, 820, 40);
    hint->halign = HAlign::Center;
    hint->set_font_size(22);

    auto* grid = panel->make<GridContainer>("ExportGrid", 3);
    // The width fits three buttons exactly: 3 * 256 + 2 * 16 = 800. Two rows take 2 * 90 + 16 =
    // 196 of the 200 in height, so a seventh button would need a taller grid and a lower
    // "ExportAllBtn".
    grid->set_bounds(40, 140, 800, 200);
    grid->h_separation = 16;
    grid->v_separation = 16;
    static constexpr std::pair<const char*, const char*> buttons[] = {
        {"ExportLimbsBtn", "Limbs"},       {"ExportFaceBtn", "Face"},   {"ExportHeadBtn", "Head"},
        {"ExportClothingBtn", "Clothing"}, {"ExportPropsBtn", "Props"}, {"ExportPetsBtn", "Pets"}};
    for (auto [name, caption] : buttons) {
        auto* b = grid->make<Button>(name, caption);
        b->set_min_size({256, 90});
        b->set_font_size(30);
    }
    auto* all = panel->make<Button>("ExportAllBtn", "Export All");
    all->set_bounds(40, 370, 800, 100);
    all->set_font_size(34);

    auto* zip = panel->make<CheckBox>("ZipCheckBox", "One ZIP file");
    zip->toggle_mode = true;
    zip->set_bounds(40, 500, 380, 70);
    auto* merged = panel->make<CheckBox>("AssetCheckBox", "One picture per category");
    merged->toggle_mode = true;
    merged->set_bounds(440, 500, 420, 70);
    return panel;
}

}  // namespace pt
