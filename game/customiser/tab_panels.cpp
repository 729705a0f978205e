/*
 * Places the sub-tab rows of the Presets and Poses tabs and makes a hidden panel for each tab. A
 * panel is made only when the UI layer has no node of that name, so a second call adds no
 * duplicates. The rows are placed again on every call.
 */
#include "game/customiser/tab_panels.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"

namespace pt {

void build_tab_panels(Node& ui_layer, Node& menu) {
    for (const char* name : {"SubTabs_Presets", "SubTabs_Poses"})
        if (auto* row = dynamic_cast<Control*>(menu.get_node(name))) {
            row->set_bounds(1000, 140, 880, 84);
            if (auto* box = dynamic_cast<BoxContainer*>(row)) box->separation = 8;
        }

    // Panels the saved collections built already stay as they are.
    if (!ui_layer.get_node("PresetMenuUI")) {
        auto* presets = ui_layer.make<Panel>("PresetMenuUI");
        presets->set_bounds(1000, 250, 880, 640);
        presets->hide();
        auto* copy = presets->make<HBox>("CopyModes");
        // Three buttons need 3 * 260 + 2 * 16 = 812 of the 820 available.
        copy->set_bounds(30, 30, 820, 84);
        copy->separation = 16;
        for (auto [name, text] :
             {std::pair{"AllCopyBtn", "Everything"}, std::pair{"ClothesOnlyBtn", "Clothes only"},
              std::pair{"HairOnlyBtn", "Hair only"}}) {
            auto* b = copy->make<Button>(name, text);
            b->set_min_size({260, 84});
            b->set_font_size(28);
        }
    }
    if (!ui_layer.get_node("PoseMenuUI")) {
        auto* poses = ui_layer.make<Panel>("PoseMenuUI");
        poses->set_bounds(1000, 250, 880, 640);
        poses->hide();
        auto* scroll = poses->make<ScrollArea>("PoseScroll");
        scroll->set_bounds(20, 20, 840, 600);
        // The list starts empty, and the scroll area around it lets it outgrow the panel.
        auto* list = scroll->make<GridContainer>("PoseList", 3);
        list->h_separation = 12;
        list->v_separation = 12;
    }
}

}  // namespace pt
