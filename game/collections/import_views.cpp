/*
 * Builds the node trees of the Import tab's views and of the saved piece's card, with layout only:
 * no press is connected here. The tab finds the nodes by name and checks for null, so a renamed
 * node makes a feature go quiet without an error. Positions are relative to the parent, starting
 * from the view's corner. The workbench view carries two popups that start hidden, while the saved
 * view starts with an empty grid that the tab fills with cards from make_import_slot.
 */
#include "game/collections/import_views.hpp"

#include "engine/core/node2d.hpp"
#include "engine/render/render_target.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/target_view.hpp"
#include "game/collections/import_workbench.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

// On the 1920 x 1080 layout the view reaches from x 1000 to 1880 and from y 234 to 924.
constexpr float VIEW_X = 1000, VIEW_Y = 234, VIEW_W = 880, VIEW_H = 690;
// Four slots take 4 x 205 + 3 x 13 = 859, which with the left margin of 10 ends at 869, inside the
// view's 880.
constexpr float SLOT_W = 205, SLOT_H = 236, SLOT_GAP = 13;

// Captions ignore the mouse because some lie on top of buttons, where they would otherwise catch
// the press meant for the button.
Label* caption(Node* parent, const std::string& name, const std::string& text, RectF r, int size,
               HAlign align = HAlign::Center) {
    auto* l = parent->make<Label>(name, text);
    l->set_bounds(r);
    l->set_font_size(size);
    l->halign = align;
    l->valign = VAlign::Center;
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

Button* text_button(Node* parent, const std::string& name, const std::string& text, RectF r,
                    int size = 28) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(r);
    b->set_font_size(size);
    return b;
}

// Slots stand 218 apart, so slot 2 starts at 10 + 436 = 446. The extra 80 of height holds the row
// of three buttons beneath the box.
void build_slot(Control* view, int i) {
    auto* slot = view->make<Control>("Slot" + std::to_string(i));
    slot->set_bounds(10 + float(i) * (SLOT_W + SLOT_GAP), 10, SLOT_W, SLOT_H + 80);
    auto* box = slot->make<Picture>("Box");
    box->set_bounds(0, 0, SLOT_W, SLOT_H);
    box->stretch = StretchMode::Scale;
    box->set_mouse_filter(MouseFilter::Ignore);
    auto* preview = slot->make<TargetView>("Preview");
    // Centred in the box across its width: 12 + 181 + 12 = 205. It ignores the mouse, as the box
    // does.
    preview->set_bounds(12, 48, 181, 141);
    preview->set_mouse_filter(MouseFilter::Ignore);
    auto* target =
        preview->make<RenderTarget>("Target", IMPORT_SLOT_TARGET_W, IMPORT_SLOT_TARGET_H);
    // Transparent, so that the box picture shows around the layer's shape.
    target->set_transparent(true);
    // The target is not redrawn by itself: whoever changes what hangs under IconAnchor must also
    // request an update.
    target->set_update_mode(RenderTarget::UpdateMode::OnRequest);
    auto* anchor = target->make<Node2D>("IconAnchor");
    // The anchor sits at the middle, (90, 70), so a sprite centred on its origin needs no further
    // placing.
    anchor->set_position({IMPORT_SLOT_TARGET_W / 2.0f, IMPORT_SLOT_TARGET_H / 2.0f});
    // Import, Adjust and Clear stand at x 0, 70 and 140, each 64 wide, which leaves gaps of 6.
    for (auto [name, x] : {std::pair{"Import", 0.0f}, std::pair{"Adjust", 70.0f}}) {
        auto* b = slot->make<PictureButton>(name);
        b->set_bounds(x, SLOT_H + 8, 64, 64);
        b->stretch = StretchMode::KeepAspectCentered;
    }
    text_button(slot, "Clear", "X", {{140, SLOT_H + 8}, {64, 64}}, 30);
}

void build_clear_confirm(Control* view) {
    auto* confirm = view->make<Control>("ClearConfirm");
    // The negative offset cancels the view's own position (1000 - 1000 = 0), so the question
    // covers the whole screen and not just the view. It must follow VIEW_X and VIEW_Y, which it
    // does by using them.
    confirm->set_bounds(-VIEW_X, -VIEW_Y, 1920, 1080);
    confirm->set_z_index(MenuUI::POPUP_Z);  // over the whole UI layer, View among it
    confirm->hide();
    // Added before the box, so that it darkens what lies behind and not the question itself.
    auto* dark = confirm->make<ColorRect>("Dark", UIStyle::DELETE_DARK_FILL);
    dark->set_preset(LayoutPreset::FullRect);
    auto* box = confirm->make<Picture>("Box");
    box->set_bounds(UIStyle::DELETE_BOX_POS.x, UIStyle::DELETE_BOX_POS.y,
                    UIStyle::DELETE_BOX_SIZE.x, UIStyle::DELETE_BOX_SIZE.y);
    box->stretch = StretchMode::KeepAspectCentered;
    caption(box, "Question", "Clear this layer?", {{40, 60}, {900, 120}}, 40);
    for (auto [name, text, at] : {std::tuple{"DeleteYes", "Yes", UIStyle::DELETE_YES_POS},
                                  std::tuple{"DeleteNo", "No", UIStyle::DELETE_NO_POS}}) {
        auto* b = box->make<PictureButton>(name);
        b->set_bounds(at.x, at.y, UIStyle::DELETE_BUTTON_SIZE.x, UIStyle::DELETE_BUTTON_SIZE.y);
        caption(b, "Caption", text, {{0, 0}, UIStyle::DELETE_BUTTON_SIZE}, 36);
    }
}

void build_save_popup(Control* view) {
    auto* popup = view->make<Panel>("SavePopup");
    // Starts 100 above the view and is 100 taller, so its lower edge meets the view's: -100 + 790
    // = 690.
    popup->set_bounds(0, -100, VIEW_W, VIEW_H + 100);
    popup->hide();
    caption(popup, "Title", "SAVE YOUR PIECE", {{40, 20}, {800, 70}}, 40);
    auto* name = popup->make<LineEdit>("NameInput");
    name->set_bounds(40, 110, 800, 80);
    name->placeholder = "Name";
    name->max_length = 40;
    name->add_to_group(UIStyle::NAME_FIELD_GROUP);
    auto* row = popup->make<HBox>("MainRow");
    row->set_bounds(40, 220, 800, 80);
    row->separation = 10;
    // Five buttons of 152 and four gaps of 10 fill the row's 800 exactly, so a sixth category
    // would need narrower buttons. The texts are the category names that import_types_for_main
    // compares with.
    for (auto [node, text] : {std::pair{"MainBody", "Body"}, std::pair{"MainHead", "Head"},
                              std::pair{"MainUpper", "Upper"}, std::pair{"MainLower", "Lower"},
                              std::pair{"MainSpecial", "Special"}}) {
        auto* b = row->make<Button>(node, text);
        b->set_min_size({152, 80});
        b->set_font_size(26);
    }
    // Matches the bench's starting category; _on_import_main_selected rewrites it whenever the
    // popup opens.
    caption(popup, "MainLabel", "Selected: Upper", {{40, 320}, {800, 60}}, 28, HAlign::Left);
    // Left empty here, since its items depend on the main category.
    auto* types = popup->make<DropDown>("TypeDropdown");
    types->set_bounds(40, 390, 800, 80);
    text_button(popup, "ConfirmBtn", "Save", {{40, 640}, {380, 90}}, 32);
    text_button(popup, "CancelBtn", "Cancel", {{460, 640}, {380, 90}}, 32);
}

}  // namespace

std::unique_ptr<Node> build_new_menu_ui(ScreenContext&) {
    auto view = std::make_unique<Control>("NewMenuUI");
    view->set_bounds(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    for (int i = 0; i < IMPORT_SLOT_COUNT; ++i) build_slot(view.get(), i);
    text_button(view.get(), "LayerPrev", "<", {{10, 350}, {100, 90}}, 40);
    // The 3 is written out and has to agree with IMPORT_LAYER_PAGES.
    auto* page = caption(view.get(), "LayerPageLabel", "PAGE\n1/3", {{120, 350}, {180, 90}}, 26);
    page->set_mouse_filter(MouseFilter::Ignore);
    text_button(view.get(), "LayerNext", ">", {{310, 350}, {100, 90}}, 40);
    text_button(view.get(), "Clipping", "Clipping", {{10, 470}, {270, 100}});
    text_button(view.get(), "AdjustAssetBtn", "Adjust All", {{300, 470}, {270, 100}});
    text_button(view.get(), "SaveAssetBtn", "Save Piece", {{590, 470}, {280, 100}});
    // Both popups are added after the slots and buttons, so that they lie over them.
    build_clear_confirm(view.get());
    build_save_popup(view.get());
    return view;
}

std::unique_ptr<Node> build_import_saved_menu_ui(ScreenContext&) {
    auto view = std::make_unique<Control>("ImportSavedMenuUI");
    view->set_bounds(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    text_button(view.get(), "AllCategory", "All", {{0, 0}, {200, 70}});
    auto* filter = view->make<DropDown>("ImportCategoryDropdown");
    filter->set_bounds(220, 0, 320, 70);
    // Five cards at their least width take 5 x 160 + 4 x 10 = 840 of the 880 available.
    auto* grid = view->make<GridContainer>("ImportSlots", 5);
    grid->set_bounds(0, 90, VIEW_W, 500);
    grid->h_separation = 10;
    grid->v_separation = 10;
    text_button(view.get(), "previousbutton", "<", {{0, 606}, {110, 84}}, 40);
    caption(view.get(), "Label", "PAGE\n1/20", {{120, 606}, {200, 84}}, 26);
    text_button(view.get(), "nextbutton", ">", {{330, 606}, {110, 84}}, 40);
    return view;
}

std::unique_ptr<Control> make_import_slot() {
    auto card = std::make_unique<Control>("ImportSlot");
    card->set_min_size({160, 200});
    auto* frame = card->make<PictureButton>("Frame");
    frame->set_preset(LayoutPreset::FullRect);
    frame->stretch = StretchMode::Scale;
    // A child of the frame, not of the card, hence the path Frame/Preview. Ignoring the mouse lets
    // a press on the picture reach the frame.
    auto* preview = frame->make<Picture>("Preview");
    preview->set_preset(LayoutPreset::FullRect, 10);
    preview->stretch = StretchMode::KeepAspectCentered;
    preview->set_mouse_filter(MouseFilter::Ignore);
    auto* name = caption(card.get(), "NameLabel", "", {{0, 170}, {160, 30}}, 18);
    // A name may have up to 40 characters, more than 160 pixels can show, so it is cut at the
    // label's edge.
    name->clip_text = true;
    text_button(card.get(), "DeleteBtn", "X", {{120, 0}, {40, 40}}, 20);
    return card;
}

// The same card in the form of the other scene builders; the context is not needed.
std::unique_ptr<Node> build_import_slot(ScreenContext&) {
    return make_import_slot();
}

}  // namespace pt
