/*
 * Puts one palette, font and set of boxes on engine controls, and lays delete-confirm popups out
 * at fixed places. The style calls write named boxes, colours and sizes onto the control they are
 * given; style_dropdown joins style_popup and mark_current, and conform_all_delete_popups walks a
 * tree and hands matching controls to conform_delete_popup. The margin and the pictures come
 * through two file-wide pointers set by use_services; while these are null the margin is zero and
 * existing art stays. Marker keys on controls keep highlight connections and field styling from
 * being applied twice.
 */
#include "game/shell/ui_style.hpp"

#include "engine/render/texture_loader.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/range.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/shell/screen_fit.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace pt {

namespace {

// Plain pointers that own nothing: what use_services was given must stay alive until another call
// replaces it, and null is allowed.
ScreenFit* g_fit = nullptr;
TextureLoader* g_pictures = nullptr;

Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters, because std::tolower is undefined for negative
    // character values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The order of the names decides before the order of the children; only when no name matches with
// the right type does the first direct child of type T serve. Children queued for deletion are
// passed over, so a dying node is not picked in place of its successor.
template <class T>
T* first_child_of(Node& parent, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        for (const auto& child : parent.children())
            if (child->name() == name && !child->is_queued_for_deletion())
                if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    for (const auto& child : parent.children())
        if (!child->is_queued_for_deletion())
            if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    return nullptr;
}

// Searches depth first, testing each child before its descendants. Only the button's name is
// lowered, so the suffix must be given in lower case: "BtnYes" matches "yes" but not "Yes".
BaseButton* button_ending(Node& under, std::string_view suffix) {
    for (const auto& child : under.children()) {
        if (child->is_queued_for_deletion()) continue;
        auto* b = dynamic_cast<BaseButton*>(child.get());
        if (b && lower(b->name()).ends_with(suffix)) return b;
        if (BaseButton* deeper = button_ending(*child, suffix)) return deeper;
    }
    return nullptr;
}

// Puts a control's rectangle at a position given in its canvas's coordinates.
void place_global(Control& c, Vector2 global, Vector2 size) {
    // Bounds are relative to the parent, so the canvas position goes back through the parent's
    // transform. The size is not converted and counts in the parent's own units.
    const Vector2 local = c.parent_global_transform().inverse().apply(global);
    c.set_bounds(RectF(local, size));
}

TextureRef picture(const char* path) {
    return g_pictures ? g_pictures->load_now(path) : nullptr;
}

}  // namespace

void UIStyle::use_services(ScreenFit* fit, TextureLoader* pictures) {
    g_fit = fit;
    g_pictures = pictures;
}

Vector2 UIStyle::pad() {
    return g_fit ? g_fit->pad : Vector2{};
}

std::shared_ptr<Font> UIStyle::font() {
    static std::map<std::filesystem::path, std::shared_ptr<Font>> opened;
    const std::filesystem::path file = Paths::data_root() / FONT_PATH;
    if (auto it = opened.find(file); it != opened.end()) return it->second;
    std::shared_ptr<Font> font = Files::exists(file) ? Font::open(file) : nullptr;
    // A missing file is remembered as null too, so a font that appears at this path later is not
    // picked up. The key holds the full path, so another data root gets its own entry.
    opened[file] = font;
    return font;
}

void UIStyle::style_popup(DropDown* pop, bool bullets) {
    if (!pop) return;
    if (PanelContainer* panel = pop->list_panel()) {
        panel->set_box("drop.list", flat_box(CARD)
                                        .border(5, CARD_BORDER)
                                        .radius(20)
                                        .margins(10)
                                        .shadow(with_alpha(INK, 0.28f), 10));
    }
    if (VBox* list = pop->item_list()) list->separation = DROP_ROW_SEPARATION;
    pop->set_size_value("drop.max_height", DROP_MAX_HEIGHT);
    const std::shared_ptr<Font> shared = font();
    // Room for the bullet before the text when rows show one.
    const float start = bullets ? 12 + 30 : 12;
    // Only the rows present at this call are styled.
    for (Control* row : pop->rows()) {
        row->set_box("drop.row_hilite", flat_box(HILITE).radius(14));
        for (const char* state : {".normal", ".hover", ".pressed", ".disabled", ".checked"}) {
            FlatBox look =
                std::string_view(state) == ".hover" || std::string_view(state) == ".pressed"
                    ? flat_box(HILITE).radius(14)
                    : empty_box();
            // Text starts at 42 with bullets and at 12 without. The same margins go on every
            // state, so the text does not shift when a row is hovered or pressed.
            row->set_box(std::string("drop.row") + state, look.margins(start, 6, 12, 6));
        }
        if (shared) row->set_font(shared);
        row->set_font_size(DROP_FONT_SIZE);
        row->set_colour("button.text", INK);
    }
    pop->set_bullets(bullets);
}

// Sets the highlight from idx_source whenever the list is about to open or the pointer leaves it.
// The marker key makes the first source win: a later call with another one is ignored, including
// the call style_dropdown makes.
void UIStyle::mark_current(DropDown* pop, std::function<int()> idx_source) {
    if (!pop || !idx_source || pop->has_key(MARKED_META)) return;
    pop->set_key(MARKED_META, true);
    auto mark = [pop, idx_source] {
        const int index = idx_source();
        // An index outside the rows, such as -1 for no selection, leaves the highlight as it is.
        if (index >= 0 && index < int(pop->rows().size())) pop->set_highlight(index);
    };
    pop->about_to_open.connect(pop, mark);
    pop->pointer_left.connect(pop, mark);
}

void UIStyle::style_dropdown(DropDown* ob, bool bullets) {
    if (!ob) return;
    style_popup(ob, bullets);
    mark_current(ob, [ob] { return ob->selected(); });
}

FlatBox UIStyle::input_box(bool focused) {
    return flat_box(focused ? FIELD_FOCUS_FILL : Color::white())
        .border(FIELD_BORDER, INK)
        .radius(FIELD_RADIUS)
        .margins(24, 4, 24, 4)
        .shadow(with_alpha(INK, 0.18f), 6, {0, 3});
}

void UIStyle::style_input(LineEdit* le) {
    if (!le || le->has_key(FIELD_META)) return;
    le->set_key(FIELD_META, true);
    const std::string& prefix = le->box_prefix;
    // Box names are built from the field's own prefix, so box_prefix must have its final value
    // before this call; the marker key stops a second run.
    le->set_box(prefix + ".normal", input_box(false));
    le->set_box(prefix + ".readonly", input_box(false));
    le->set_box(prefix + ".focus", input_box(true));
    if (std::shared_ptr<Font> shared = font()) le->set_font(shared);
    le->set_colour("field.text", INK);
    le->set_colour("field.text_readonly", with_alpha(INK, 0.6f));
    le->set_colour("field.placeholder", with_alpha(INK, 0.42f));
    le->set_colour("field.caret", INK);
    le->set_size_value("field.caret_width", 3);
}

// Takes a single bar or a scroll area, whose two bars are styled together with its own thickness
// value. Any other node leaves the list empty and is not changed.
void UIStyle::style_scrollbars(Node* node) {
    if (!node) return;
    std::vector<ScrollBar*> bars;
    Control* thickness_owner = nullptr;
    if (auto* bar = dynamic_cast<ScrollBar*>(node)) {
        bars.push_back(bar);
    } else if (auto* area = dynamic_cast<ScrollArea*>(node)) {
        bars = {area->v_bar(), area->h_bar()};
        thickness_owner = area;
    }
    if (thickness_owner) thickness_owner->set_size_value("scroll.thickness", SCROLL_WIDTH);
    for (ScrollBar* bar : bars) {
        if (!bar) continue;
        // Both sides get the minimum, so the same call suits vertical and horizontal bars.
        bar->set_min_size({SCROLL_WIDTH, SCROLL_WIDTH});
        bar->set_size_value("scroll.thickness", SCROLL_WIDTH);
        bar->set_box("scroll.track", flat_box(SCROLL_TRACK).radius(7).margins(3));
        bar->set_box("scroll.track_focus", flat_box(SCROLL_TRACK).radius(7).margins(3));
        bar->set_box("scroll.grabber", flat_box(SCROLL_GRABBER).radius(6));
        bar->set_box("scroll.grabber_hover", flat_box(SCROLL_GRABBER_HOVER).radius(6));
    }
}

FlatBox UIStyle::page_box() {
    return flat_box(PAGE_FILL).border(4, INK).radius(16).shadow(with_alpha(INK, 0.16f), 5, {0, 2});
}

bool UIStyle::is_delete_popup(std::string_view name) {
    return std::find(DELETE_POPUP_NAMES.begin(), DELETE_POPUP_NAMES.end(), name) !=
           DELETE_POPUP_NAMES.end();
}

void UIStyle::conform_delete_popup(Control* popup) {
    // The popup must be in the tree because the placing below relies on its children's global
    // transforms.
    if (!popup || !popup->is_inside_tree()) return;
    const Vector2 p = pad();
    auto* box = first_child_of<Picture>(*popup, {"Box", "PopupBG", "bg"});
    if (!box) return;
    const bool centred = std::find(CENTRED_DELETE_POPUPS.begin(), CENTRED_DELETE_POPUPS.end(),
                                   popup->name()) != CENTRED_DELETE_POPUPS.end();
    if (TextureRef art = picture(DELETE_ART)) box->texture = art;
    // A centred box ignores the margin, while the others move right by its x part only: with a
    // margin of 100 by 50 the box sits at (928, 352).
    const Vector2 box_at = centred ? (ScreenFit::BASE - DELETE_BOX_SIZE) * 0.5f
                                   : Vector2{DELETE_BOX_POS.x + p.x, DELETE_BOX_POS.y};
    place_global(*box, box_at, DELETE_BOX_SIZE);

    auto* dim = first_child_of<ColorRect>(
        *popup, {"Dark", "DarkOverlay", "DarkOverlay2", "Dimmer", "ConfirmDim"});
    if (dim) {
        dim->color = DELETE_DARK_FILL;
        if (centred) {
            // Starts one margin before the base area and ends one margin after it, so the shade
            // covers the border on all four sides.
            place_global(*dim, -p, ScreenFit::BASE + p * 2.0f);
        } else {
            // With a margin of 100 by 50 the shade starts at (806, -61) and measures 1328 by 1196.
            place_global(*dim, {DELETE_DARK_POS.x + p.x, DELETE_DARK_POS.y - p.y},
                         {DELETE_DARK_SIZE.x + p.x, DELETE_DARK_SIZE.y + 2 * p.y});
        }
    }

    struct Which {
        std::string_view suffix;
        const char* art;
        Vector2 at;
    };
    for (const Which& w : {Which{"yes", DELETE_YES_TEX, DELETE_YES_POS},
                           Which{"no", DELETE_NO_TEX, DELETE_NO_POS}}) {
        // The box is searched first, then the whole popup, so buttons that sit beside the box are
        // found as well.
        BaseButton* button = button_ending(*box, w.suffix);
        if (!button) button = button_ending(*popup, w.suffix);
        if (!button) continue;
        // Only picture buttons take the art, and they keep their old picture if it fails to load;
        // other kinds are still moved and sized.
        if (auto* pic = dynamic_cast<PictureButton*>(button))
            if (TextureRef art = picture(w.art)) pic->normal = art;
        // The offset counts from the box's corner, so "yes" lands at (882, 601) when the margin is
        // zero.
        place_global(*button, box_at + w.at, DELETE_BUTTON_SIZE);
    }
}

// The starting node itself is not tested, only what lies below it. The walk also goes on inside a
// popup that matched.
void UIStyle::conform_all_delete_popups(Node* from) {
    if (!from) return;
    for (const auto& child : from->children()) {
        if (child->is_queued_for_deletion()) continue;
        if (is_delete_popup(child->name()))
            if (auto* c = dynamic_cast<Control*>(child.get())) conform_delete_popup(c);
        conform_all_delete_popups(child.get());
    }
}

}  // namespace pt
