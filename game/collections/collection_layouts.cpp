/*
 * Builds the node trees for the pose, animation, saved pose, preset and wardrobe tabs, along with
 * the slots, name popup and dropdown that go with them. The builders only create, place and style
 * nodes; no click handlers are attached here, so the node names are what other code has to find
 * them by. Small helpers give the tabs a common panel, card grid and page row.
 * register_collection_screens ties each scene path to its builder, and must run before any of
 * those paths is asked for. A builder hands its finished tree to the caller as a unique_ptr.
 */
#include "game/collections/collection_layouts.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/wardrobe_owner_popup.hpp"
#include "game/customiser/customiser_parts.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

// Where the customiser's tab panels stand, beside the figure.
constexpr float PANEL_X = 1000, PANEL_Y = 234, PANEL_W = 880, PANEL_H = 820;

// Starts hidden, so a tab that has just been built does not show until something calls show on it.
// Children are placed relative to the panel, inside 880 by 820, and not in screen coordinates.
std::unique_ptr<Panel> tab_panel(const char* name) {
    auto panel = std::make_unique<Panel>(name);
    panel->set_bounds(PANEL_X, PANEL_Y, PANEL_W, PANEL_H);
    panel->hide();
    return panel;
}

// The returned pointer is only borrowed: the button is made through its parent, and callers use
// the pointer for further set-up, never to delete it.
Button* button(Node* parent, const char* name, const char* text, float x, float y, float w, float h,
               int size = 30) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(x, y, w, h);
    b->set_font_size(size);
    return b;
}

// The height is fixed at 76 to match the other controls in a tab's top row, which runs from y 10
// to 86 and so ends above the card grid at 100.
DropDown* category_list(Node* parent, const char* name, float x, float y, float w) {
    auto* drop = parent->make<DropDown>(name);
    drop->set_bounds(x, y, w, 76);
    drop->set_colour("drop.chevron", CHEVRON);
    return drop;
}

// Sized for the slot scenes, whose minimum is 160 by 270. Five across take 5 * 160 + 4 * 8 = 832
// of the 840 width, and two rows take 2 * 270 + 8 = 548 of the 560 height. A larger slot or gap
// needs these bounds changed too.
GridContainer* card_grid(Node* parent, const char* name) {
    auto* grid = parent->make<GridContainer>(name, 5);
    grid->set_bounds(20, 100, 840, 560);
    grid->h_separation = 8;
    grid->v_separation = 8;
    return grid;
}

// Stands at y 690, below the grid's end at 660, and stops at x 480, which leaves room on the right
// for a button such as the wardrobe's save button at 600. The button names are the same in each
// panel; only the label's name is the caller's choice. "1/1" is just the text until a real page
// count is set.
void pager(Node* parent, const char* label_name) {
    button(parent, "previousbutton", "<", 20, 690, 110, 110, 48);
    auto* page = parent->make<Label>(label_name, "PAGE\n1/1");
    page->set_bounds(150, 690, 200, 110);
    page->halign = HAlign::Center;
    page->valign = VAlign::Center;
    page->set_font_size(28);
    button(parent, "nextbutton", ">", 370, 690, 110, 110, 48);
}

std::unique_ptr<Node> build_pose_menu(ScreenContext&) {
    auto poses = tab_panel("PoseMenuUI");
    auto* search = poses->make<LineEdit>("PoseSearchBar");
    search->set_bounds(20, 10, 400, 76);
    search->placeholder = "Search poses";
    UIStyle::style_input(search);
    category_list(poses.get(), "PoseCategoryDropdown", 440, 10, 280);
    button(poses.get(), "FavFilterButton", "Favs", 740, 10, 120, 76, 26);
    card_grid(poses.get(), "PoseGrid");
    pager(poses.get(), "Label2");
    return poses;
}

std::unique_ptr<Node> build_animated_menu(ScreenContext&) {
    auto animated = tab_panel("AnimatedMenuUI");
    category_list(animated.get(), "AnimatedCategoryDropdown", 20, 10, 340);
    card_grid(animated.get(), "PoseGrid");
    pager(animated.get(), "Label2");
    return animated;
}

std::unique_ptr<Node> build_saved_pose_menu(ScreenContext&) {
    auto saved = tab_panel("SavedPoseMenuUI");
    category_list(saved.get(), "SavedCategoryDropdown", 20, 10, 340);
    // Hidden from the start, as nothing is playing when the tab is built.
    button(saved.get(), "StopBtn", "Stop", 700, 10, 160, 76, 28)->hide();
    card_grid(saved.get(), "PoseGrid");
    pager(saved.get(), "Label2");
    return saved;
}

// Does not use card_grid or pager, because a second row of buttons, from y 96 to 166, pushes the
// grid down to 180 and leaves it 500 high instead of 560.
std::unique_ptr<Node> build_preset_menu(ScreenContext&) {
    auto presets = tab_panel("PresetMenuUI");
    auto* modes = presets->make<HBox>("CopyModes");
    modes->set_bounds(20, 10, 840, 76);
    modes->separation = 12;
    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the bare braces after it convert to that type. Take it away and the loop no longer compiles.
    for (auto [name, text] : {std::pair{"AllCopyBtn", "Everything"},
                              {"ClothesOnlyBtn", "Clothes only"},
                              {"HairOnlyBtn", "Hair only"}}) {
        auto* b = modes->make<Button>(name, text);
        // The box lays out its own children, so they give a minimum size and not bounds. Three of
        // 272 with two gaps of 12 fill the 840 width exactly, so a fourth mode would need narrower
        // buttons.
        b->set_min_size({272, 76});
        b->set_font_size(28);
    }
    auto* colours = button(presets.get(), "CopyColorsBtn", "Own colours", 20, 96, 260, 70, 26);
    colours->toggle_mode = true;
    // Own colours begins switched on, so the button's first press turns it off.
    colours->set_pressed(true, true);
    button(presets.get(), "FavToggleBtn", "Add to Favorites", 300, 96, 300, 70, 26);
    button(presets.get(), "PresetCategoryBtn", "Category", 620, 96, 240, 70, 26);
    auto* grid = presets->make<GridContainer>("PresetGrid", 5);
    grid->set_bounds(20, 180, 840, 500);
    grid->h_separation = 8;
    grid->v_separation = 8;
    // The cards are made once with fixed names, "Card0" up to PRESET_CARDS - 1, so code that fills
    // a page can find each one by its index.
    for (int i = 0; i < PRESET_CARDS; ++i) {
        auto* card = grid->make<PictureButton>("Card" + std::to_string(i));
        card->stretch = StretchMode::Scale;
    }
    button(presets.get(), "PrevPageBtn", "<", 20, 700, 110, 100, 48);
    button(presets.get(), "NextPageBtn", ">", 150, 700, 110, 100, 48);

    auto* popup = presets->make<Control>("PresetCategoryPopup");
    popup->set_preset(LayoutPreset::FullRect);
    popup->hide();
    auto* dark = popup->make<ColorRect>("DarkOverlay", Color{0, 0, 0, 0.45f});
    dark->set_preset(LayoutPreset::FullRect);
    auto* column = popup->make<VBox>("Categories");
    column->set_bounds(240, 90, 400, 640);
    column->separation = 12;
    // The name is the key for finding a button and the text is only what is shown, so a caption
    // can change without touching the name. Six rows of 90 with five gaps of 12 take 600 of the
    // column's 640, which leaves no room for a seventh.
    for (auto [name, text] : {std::pair{"CatAllBtn", "All"},
                              {"CatTavisBtn", "Mascots"},
                              {"CatFavsBtn", "Pipacrew"},
                              {"CatCCBtn", "Creators"},
                              {"CatCustomBtn", "Custom"},
                              {"PresetPopupBack", "Back"}}) {
        auto* b = column->make<Button>(name, text);
        b->set_min_size({400, 90});
        b->set_font_size(32);
    }

    return presets;
}

// Unlike the tabs, this is a full-size Control and not a tab_panel, so the dimming sheet can cover
// everything around the small panel.
std::unique_ptr<Node> build_custom_name_popup(ScreenContext&) {
    auto names = std::make_unique<Control>("CustomNamePopup");
    names->set_preset(LayoutPreset::FullRect);
    names->set_z_index(MenuUI::POPUP_Z);  // over the whole UI layer, View among it
    names->hide();
    auto* dim = names->make<ColorRect>("Dim", Color{0, 0, 0, 0.45f});
    dim->set_preset(LayoutPreset::FullRect);
    auto* panel = names->make<Panel>("Panel");
    panel->set_bounds(560, 300, 800, 440);
    panel->set_box("panel",
                   flat_box(Color{0.98f, 0.98f, 1.0f, 1.0f}).border(4, UIStyle::INK).radius(26));
    auto* title = panel->make<Label>("Title", "Name your preset");
    title->set_bounds(20, 20, 760, 70);
    title->halign = HAlign::Center;
    title->set_font_size(38);
    title->text_colour = UIStyle::INK;
    auto* field = panel->make<LineEdit>("NameInput");
    field->set_bounds(60, 120, 680, 100);
    field->placeholder = "Preset name";
    // Sits directly under the name field, which ends at 120 + 100 = 220, so it has to move
    // whenever the field does.
    panel->make<Control>("NameBar")->set_bounds(60, 220, 680, 8);
    button(panel, "SaveBtn", "Save", 100, 290, 260, 100, 34);
    button(panel, "CancelBtn", "Cancel", 440, 290, 260, 100, 34);
    return names;
}

std::unique_ptr<Node> build_wardrobe_menu(ScreenContext& context) {
    const TextureRef empty_slot = context.picture(std::string(GameManager::EMPTY_SLOT_TEX));
    auto wardrobe = tab_panel("WardrobeMenuUI");
    // The owner button at the top-right corner, reaching past the panel's edges.
    auto* owner = wardrobe->make<Button>("PersonalBtn");
    // The x works out as 880 - 103 + 25 = 802, so the button ends at 905, 25 past the panel's
    // right edge, and it starts 25 above the top. The filter row stops at 760 to stay clear of it.
    owner->set_bounds(PANEL_W - 103 + 25, -25, 103, 103);
    owner->set_box("button.normal", flat_box(Color::white()).border(3, UIStyle::INK).radius(16));
    // The same box as the normal state, so the fill changes only on a press.
    owner->set_box("button.hover", flat_box(Color::white()).border(3, UIStyle::INK).radius(16));
    owner->set_box("button.pressed", flat_box(UIStyle::HILITE).border(3, UIStyle::INK).radius(16));
    auto* shared = owner->make<Picture>("EmptyIcon", empty_slot);
    shared->set_preset(LayoutPreset::FullRect, 18);
    // The icon covers most of the button, so it must ignore the mouse for clicks to reach the
    // button itself.
    shared->set_mouse_filter(MouseFilter::Ignore);
    auto* filters = wardrobe->make<HBox>("Filters");
    filters->set_bounds(20, 10, 740, 76);
    filters->separation = 8;
    for (auto [name, text] : {std::pair{"FilterAll", "All"},
                              {"FilterClothing", "Clothes"},
                              {"FilterHair", "Hair"},
                              {"FilterFace", "Face"},
                              {"FilterAccessories", "Extras"},
                              {"FilterLimbs", "Body"}}) {
        auto* b = filters->make<Button>(name, text);
        // Six buttons of 116 with five gaps of 8 take 736 of the row's 740.
        b->set_min_size({116, 76});
        b->set_font_size(24);
    }
    card_grid(wardrobe.get(), "WardrobeSlots");
    pager(wardrobe.get(), "PageLabel");
    button(wardrobe.get(), "SaveBtn", "Save outfit", 600, 690, 260, 110, 32);

    auto* popup = wardrobe->make<Panel>("SavePopup");
    popup->set_bounds(30, 60, 820, 620);
    popup->set_box("panel", flat_box(UIStyle::CARD).border(4, UIStyle::INK).radius(26));
    auto* title = popup->make<Label>("Title", "Save an outfit");
    title->set_bounds(20, 16, 780, 70);
    title->halign = HAlign::Center;
    title->set_font_size(38);
    title->text_colour = UIStyle::INK;
    auto* field = popup->make<LineEdit>("NameInput");
    field->set_bounds(24, 100, 772, 96);
    field->placeholder = "Outfit name";
    UIStyle::style_input(field);
    struct Tick {
        const char* name;
        const char* text;
        float x, y, w;
    };
    // Besides ALL, the ticks stand for the four groups in WHOLE_OUTFIT_PARTS; limbs have a filter
    // above but no tick here. The widths differ so that both rows end at the same x: 384 + 190 and
    // 294 + 280 are both 574.
    for (const Tick& t :
         {Tick{"TickAll", "ALL", 24, 232, 170}, Tick{"TickHair", "HAIR", 204, 232, 170},
          Tick{"TickClothing", "CLOTHES", 384, 232, 190}, Tick{"TickFace", "FACE", 24, 360, 260},
          Tick{"TickAccessories", "EXTRAS", 294, 360, 280}}) {
        auto* b = button(popup, t.name, t.text, t.x, t.y, t.w, 116, 30);
        b->toggle_mode = true;
    }
    button(popup, "ConfirmBtn", "Save", 100, 500, 280, 90, 34);
    button(popup, "CancelBtn", "Cancel", 440, 500, 280, 90, 34);
    return wardrobe;
}

std::unique_ptr<Node> build_pose_slot(ScreenContext&) {
    auto root = std::make_unique<Control>("PoseSlot");
    root->set_min_size({160, 270});
    auto* frame = root->make<PictureButton>("Frame");
    frame->set_preset(LayoutPreset::FullRect);
    auto* clip = frame->make<Control>("PreviewClip");
    clip->set_preset(LayoutPreset::FullRect, 10);
    // Cuts the preview off at the frame's inner edge, 10 in from each side, so a picture drawn
    // larger than the slot cannot spill over its neighbours.
    clip->set_clip_contents(true);
    clip->set_mouse_filter(MouseFilter::Ignore);
    auto* preview = clip->make<Picture>("Preview");
    preview->set_preset(LayoutPreset::FullRect);
    preview->set_mouse_filter(MouseFilter::Ignore);
    auto* name = root->make<Label>("NameLabel");
    name->set_preset(LayoutPreset::BottomWide);
    name->set_mouse_filter(MouseFilter::Ignore);
    return root;
}

std::unique_ptr<Node> build_wardrobe_slot(ScreenContext&) {
    auto root = std::make_unique<Control>("WardrobeSlot");
    root->set_min_size({160, 270});
    auto* frame = root->make<PictureButton>("Frame");
    frame->set_preset(LayoutPreset::FullRect);
    auto* preview = frame->make<Picture>("Preview");
    preview->set_preset(LayoutPreset::FullRect, 10);
    preview->set_mouse_filter(MouseFilter::Ignore);
    auto* name = root->make<Label>("NameLabel");
    name->set_preset(LayoutPreset::BottomWide);
    name->set_mouse_filter(MouseFilter::Ignore);
    // Hangs on the root and not on the frame, in the top right corner: 120 + 40 = 160, the slot's
    // minimum width. The position is fixed, so a change to that width has to be made here as well.
    root->make<Button>("DeleteBtn", "x")->set_bounds(120, 0, 40, 40);
    return root;
}

std::unique_ptr<Node> build_custom_dropdown(ScreenContext&) {
    auto drop = std::make_unique<DropDown>("CustomDropdown");
    drop->set_colour("drop.chevron", CHEVRON);
    return drop;
}

}  // namespace

// The builders are passed as function pointers, which is why each takes a ScreenContext even where
// it goes unused.
void register_collection_screens(ScreenRegistry& registry) {
    registry.add("scene/pose_menu", &build_pose_menu);
    registry.add("scene/animated_menu", &build_animated_menu);
    registry.add("scene/saved_pose_menu", &build_saved_pose_menu);
    registry.add("scene/preset_menu", &build_preset_menu);
    registry.add("scene/custom_name_popup", &build_custom_name_popup);
    // The list names the picture that build_wardrobe_menu asks its context for, so keep the two in
    // step.
    registry.add("scene/wardrobe_menu", &build_wardrobe_menu,
                 {std::string(GameManager::EMPTY_SLOT_TEX)});
    registry.add(PoseBrowser::POSE_SLOT_SCENE, &build_pose_slot);
    registry.add(WardrobeTab::WARDROBE_SLOT_SCENE, &build_wardrobe_slot);
    registry.add(WardrobeOwnerPopup::PATH, &WardrobeOwnerPopup::build,
                 {std::string(GameManager::EMPTY_SLOT_TEX)});
    registry.add(CUSTOM_DROPDOWN_SCENE, &build_custom_dropdown);
}

}  // namespace pt
