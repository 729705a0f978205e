/*
 * Shows a small draggable colour popup for one named target and reports each choice together with
 * that target's key. The picker, the hex field, the saved cells and the eyedropper all lead to the
 * same result: the current colour is replaced, the controls follow and the change is emitted.
 * Opening only displays the given colour. Saved colours are read from the palette file at each
 * repaint and each cell press, so the popup keeps no list of its own. An input listener takes
 * cancel, the eyedropper's click and dragging, and both opening and closing reset the picking and
 * dragging flags.
 */
#include "game/editors/compact_colour_popup.hpp"

#include "engine/resources/colour.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/range.hpp"
#include "game/character/game_manager.hpp"
#include "game/editors/colour_hex.hpp"
#include "game/editors/colour_menu_parts.hpp"
#include "game/editors/colour_picker.hpp"
#include "game/editors/eyedrop_mapping.hpp"
#include "game/editors/screen_still.hpp"
#include "game/shell/screen_fit.hpp"

#include <algorithm>
#include <array>

namespace pt {

namespace {

// Names a scene may use for its preview, tried in this order until one turns out to be a Control.
constexpr std::array<const char*, 5> PREVIEW_NAMES = {"Preview", "Swatch", "CurrentColour",
                                                      "ColourPreview", "BG4"};
constexpr const char* DIM = "Dim";

// A node counts as within itself, and a null node is within nothing.
bool is_within(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// `any` tells whether `into` holds a rectangle yet. Without it the empty start value at the origin
// would stretch each union to include (0, 0).
void grow(RectF& into, const RectF& r, bool& any) {
    if (!any) {
        into = r;
        any = true;
        return;
    }
    const Vector2 a{std::min(into.position.x, r.position.x),
                    std::min(into.position.y, r.position.y)};
    const Vector2 b{std::max(into.end().x, r.end().x), std::max(into.end().y, r.end().y)};
    into = RectF(a, b - a);
}

void collect_extent(const Node& node, RectF& into, bool& any) {
    for (const auto& child : node.children()) {
        // The dim layer is skipped with all its children, so a layer that covers the screen does
        // not count towards the popup's extent.
        if (child->name() == DIM) continue;
        const auto* control = dynamic_cast<const Control*>(child.get());
        // A hidden control takes its whole branch with it, while one of zero size is merely not
        // measured and its children still are.
        if (control && !control->visible()) continue;
        if (control && control->size().x != 0.0f && control->size().y != 0.0f) {
            grow(into, control->global_rect(), any);
        }
        collect_extent(*child, into, any);
    }
}

}  // namespace

CompactColourPopup::CompactColourPopup(std::string name) : Control(std::move(name)) {}
CompactColourPopup::~CompactColourPopup() {
    // Clears the cross cursor in case the popup is destroyed while the eyedropper is armed.
    _set_cursor(false);
}

// Takes over the settings only. The child pointers, target, current page and the picking and
// dragging flags are not copied; `on_ready` looks up the copy's own children.
CompactColourPopup::CompactColourPopup(const CompactColourPopup& other)
    : Control(other),
      slot_tex(other.slot_tex),
      _file(other._file),
      _still(other._still),
      _fit(other._fit),
      _cols(other._cols),
      _rows(other._rows),
      _pages(other._pages) {}

std::unique_ptr<CompactColourPopup> CompactColourPopup::create(std::string name,
                                                               TextureRef slot_texture) {
    auto popup = std::make_unique<CompactColourPopup>(std::move(name));
    popup->slot_tex = std::move(slot_texture);
    const float w = 760, h = 600;
    popup->set_bounds(0, 0, w, h);
    auto* bg = popup->make<Panel>("BG");
    bg->set_bounds(0, 0, w, h);
    // A press on the bare panel drags it.
    bg->set_mouse_filter(MouseFilter::Stop);
    auto* title = popup->make<Label>("Title", "COLOUR");
    title->set_bounds(24, 14, 300, 40);
    title->set_font_size(30);
    title->set_mouse_filter(MouseFilter::Ignore);
    auto* picker = popup->add(ColourPicker::create("Picker", {340, 500}));
    // Of the 500 units of height the picker's strips take 160, which leaves a square of 340, the
    // full width.
    picker->set_bounds(24, 70, 340, 500);
    auto* hex = popup->make<LineEdit>("HexInput");
    hex->set_bounds(392, 70, 220, 48);
    hex->max_length = 12;
    auto* preview = popup->make<ColorRect>("Preview", Color::white());
    preview->set_bounds(628, 70, 108, 48);
    preview->set_mouse_filter(MouseFilter::Ignore);
    // The 5 is a starting value; each repaint sets the columns from `_cols`.
    auto* grid = popup->make<GridContainer>("SavedGrid", 5);
    grid->set_bounds(392, 134, 344, 340);
    grid->h_separation = 6;
    grid->v_separation = 6;
    auto* prev = popup->make<Button>("SavedPrev", "<");
    prev->set_bounds(392, 486, 60, 56);
    auto* label = popup->make<Label>("SavedPageLabel", "PAGE\n1/6");
    label->set_bounds(456, 482, 96, 64);
    label->halign = HAlign::Center;
    label->set_font_size(20);
    label->set_mouse_filter(MouseFilter::Ignore);
    auto* next = popup->make<Button>("SavedNext", ">");
    next->set_bounds(556, 486, 60, 56);
    popup->make<Button>("SaveColour", "SAVE")->set_bounds(628, 486, 108, 56);
    popup->make<Button>("eyedropper", "PICK")->set_bounds(508, 14, 120, 44);
    popup->make<Button>("Close", "X")->set_bounds(680, 14, 56, 44);
    return popup;
}

// Direct children come first, so a deeper node that happens to share a name cannot stand in for
// the popup's own.
Node* CompactColourPopup::_find(std::string_view name) const {
    for (const auto& child : children()) {
        if (child->name() == name) return child.get();
    }
    return find_child(name);
}

void CompactColourPopup::on_ready() {
    set_shown(false);
    _picker = dynamic_cast<ColourPicker*>(_find("Picker"));
    _hex = dynamic_cast<LineEdit*>(_find("HexInput"));
    _grid = dynamic_cast<GridContainer*>(_find("SavedGrid"));
    _page_label = dynamic_cast<Label*>(_find("SavedPageLabel"));
    for (const char* name : PREVIEW_NAMES) {
        if (auto* control = dynamic_cast<Control*>(_find(name))) {
            _preview = control;
            break;
        }
    }
    if (_picker) {
        // False because the picker already shows this colour. Setting it again would derive the
        // sliders from rgb and lose the hue of a grey.
        _picker->final_color_selected.connect(this, [this](Color c) { _choose(c, false); });
        // Only the picker's own strips show behind the sliders.
        for (int i = 0; i < 4; ++i) {
            if (Slider* slider = _picker->slider(i)) slider->show_track = false;
        }
    }
    if (_hex) {
        _hex->text_submitted.connect(this, [this](const std::string& t) { _apply_hex(t); });
        // Leaving the field applies its text too, so a typed colour takes effect without being
        // submitted.
        _hex->focus_exited.connect(this, [this] { _apply_hex(_hex->text()); });
    }
    const auto wire = [this](const char* name, std::function<void()> fn) {
        if (auto* button = dynamic_cast<BaseButton*>(_find(name))) {
            button->pressed.connect(this, std::move(fn));
        }
    };
    wire("SaveColour", [this] { _save_colour(); });
    wire("Close", [this] { close(); });
    wire("eyedropper", [this] { _arm_eyedropper(); });
    wire("SavedPrev", [this] { _turn_page(-1); });
    wire("SavedNext", [this] { _turn_page(1); });
    _input.listen(*this, [this](InputEvent& event) { _before_controls(event); });
    _ready = true;
}

void CompactColourPopup::set_saved_cols(int cols) {
    // At least 1, since the cell size is divided by this count. Before the popup is ready the
    // number is only stored, and the grid is painted on opening.
    _cols = std::clamp(cols, 1, 16);
    if (_ready) _repaint_grid();
}
void CompactColourPopup::set_saved_rows(int rows) {
    _rows = std::clamp(rows, 1, 16);
    if (_ready) _repaint_grid();
}
void CompactColourPopup::set_saved_pages(int pages) {
    // At least one page keeps the range 0 to `_pages - 1` valid where the page is clamped.
    _pages = std::clamp(pages, 1, 50);
    if (_ready) _repaint_grid();
}

void CompactColourPopup::open(const std::string& key, const Color& colour) {
    target_key = key;
    current_colour = colour;
    _dragging = false;
    _picking = false;
    _set_cursor(false);
    set_shown(true);
    // Moved to the end of its siblings so that they do not cover it.
    if (parent()) parent()->move_child(this, static_cast<int>(parent()->child_count()));
    // `set_color` is silent, so opening does not report the colour back to the listener.
    if (_picker) _picker->set_color(colour);
    _show_hex();
    _show_preview();
    _repaint_grid();
}

void CompactColourPopup::close() {
    set_shown(false);
    _picking = false;
    _dragging = false;
    _set_cursor(false);
    // Emitted last, when the state is already reset, so a listener may open the popup again from
    // its handler.
    closed.emit();
}

void CompactColourPopup::_choose(const Color& colour, bool show_in_picker) {
    current_colour = colour;
    if (show_in_picker && _picker) _picker->set_color(colour);
    _show_hex();
    _show_preview();
    colour_changed.emit(current_colour, target_key);
}

void CompactColourPopup::_show_hex() {
    // A field with focus is left alone, or a colour change would overwrite what is being typed.
    if (_hex && !_hex->has_focus()) _hex->set_text(colour_to_hash(current_colour));
}

void CompactColourPopup::_show_preview() {
    if (_preview) _preview->set_self_modulate(opaque(current_colour));
}

void CompactColourPopup::_apply_hex(const std::string& text) {
    const std::optional<Color> colour = parse_popup_hex(text);
    // Text that does not parse changes nothing. Valid text skips `_choose`, which would rewrite
    // the field, so it stays as typed.
    if (!colour) return;
    current_colour = *colour;
    if (_picker) _picker->set_color(*colour);
    _show_preview();
    colour_changed.emit(current_colour, target_key);
}

void CompactColourPopup::_save_colour() {
    const std::optional<int> stored = SavedColoursFile(_file).store(current_colour, saved_total());
    if (!stored) return;
    // Turns to the page that holds the stored colour: with 20 cells a page, index 45 lies on page
    // 2, which the label shows as 3.
    _page = *stored / saved_per_page();
    _repaint_grid();
}

void CompactColourPopup::_repaint_grid() {
    // The number of pages may have shrunk since the last repaint, so the page is brought into
    // range before it is used.
    _page = std::clamp(_page, 0, _pages - 1);
    if (_page_label) GameManager::set_page_label(_page_label, _page + 1, _pages);
    if (!_grid) return;
    _grid->columns = _cols;
    while (_grid->child_count() > 0) _grid->child(0)->queue_free();
    // Before layout the grid's size may still be zero, so its minimum size counts as well; if both
    // are too small, the cells fall back to `SWATCH`.
    const Vector2 area{std::max(_grid->size().x, _grid->combined_min_size().x),
                       std::max(_grid->size().y, _grid->combined_min_size().y)};
    Vector2 cell = SWATCH;
    if (area.x > 1.0f && area.y > 1.0f) {
        // The gaps come off before dividing. A 344 by 340 grid with gaps of 6, 5 columns and 4
        // rows gives cells of (344 - 24) / 5 = 64 by (340 - 18) / 4 = 80.5.
        cell = {(area.x - float(_cols - 1) * _grid->h_separation) / float(_cols),
                (area.y - float(_rows - 1) * _grid->v_separation) / float(_rows)};
        // Many columns in a narrow grid can push the result below 1 or under zero. The negated
        // tests refuse NaN as well.
        if (!(cell.x >= 1.0f) || !(cell.y >= 1.0f)) cell = SWATCH;
    }
    const std::vector<ColourCell> saved = SavedColoursFile(_file).read();
    for (int i = 0; i < saved_per_page(); ++i) {
        const int index = _page * saved_per_page() + i;
        auto* button = _grid->make<PictureButton>("Saved" + std::to_string(i), slot_tex);
        button->set_min_size(cell);
        button->h_flags.fill = button->v_flags.fill = true;
        button->custom_draw = draw_colour_cell;
        const bool filled =
            index < static_cast<int>(saved.size()) && saved[static_cast<size_t>(index)];
        button->set_self_modulate(filled ? *saved[static_cast<size_t>(index)] : Color::white());
        // An empty cell is drawn but does nothing when pressed. The handler keeps the index and
        // not the colour, which is looked up at the press.
        if (filled) button->pressed.connect(this, [this, index] { _press_cell(index); });
    }
}

void CompactColourPopup::_press_cell(int index) {
    // The file may have changed since the grid was painted, so the cell is checked again and a
    // press on one that is gone or empty is dropped.
    const std::vector<ColourCell> saved = SavedColoursFile(_file).read();
    if (index < 0 || index >= static_cast<int>(saved.size()) || !saved[static_cast<size_t>(index)])
        return;
    _choose(opaque(*saved[static_cast<size_t>(index)]), true);
}

void CompactColourPopup::_turn_page(int step) {
    // Stops at the first and last page and does not wrap around.
    _page = std::clamp(_page + step, 0, _pages - 1);
    _repaint_grid();
}

void CompactColourPopup::_arm_eyedropper() {
    _picking = true;
    _set_cursor(true);
}

void CompactColourPopup::_set_cursor(bool cross) {
    // Outside a tree there is no cursor to set, so the call does nothing, which lets the
    // destructor make it at any time.
    if (UiInput* ui = tree() ? UiInput::of(tree()) : nullptr) {
        ui->set_cursor_override(cross ? std::optional<CursorShape>(CursorShape::Cross)
                                      : std::nullopt);
    }
}

Vector2 CompactColourPopup::_screen_size() const {
    return _fit ? _fit->screen_size() : Vector2{1920.0f, 1080.0f};
}
Vector2 CompactColourPopup::_pad() const {
    return _fit ? _fit->pad : Vector2{};
}

void CompactColourPopup::_pick_at(Vector2 screen_point) {
    // Disarmed before the still is asked for, so one press gives at most one pick, and the mode
    // ends even if there is no still.
    _picking = false;
    _set_cursor(false);
    if (!_still) return;
    const Vector2 screen = _screen_size();
    std::weak_ptr<const void> alive = life_token();
    // The callback may run after the popup is gone, so the life token has to be tested before
    // `this` is used. The screen size is captured at the press and matches the point even if the
    // window changes meanwhile.
    _still->take([this, alive, screen_point, screen](const Image& still) {
        if (alive.expired() || still.empty()) return;
        const PixelPos at = still_pixel_at(screen_point, screen, still.width(), still.height());
        const Rgba8 px = still.pixel(at.x, at.y);
        // Bytes become fractions, so (255, 51, 0) gives (1, 0.2, 0). Alpha is fixed at 1, whatever
        // the pixel holds.
        _choose(Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1.0f), true);
    });
}

void CompactColourPopup::_before_controls(InputEvent& event) {
    if (!is_visible_in_tree()) return;
    // Tested before the eyedropper, so cancel also works while picking and closes the whole popup.
    if (event.is_action(Action::Cancel)) {
        event.handled = true;
        close();
        return;
    }
    // While armed, a primary press is taken as the pick, so it neither works a control nor starts
    // a drag. Other events pass by unhandled.
    if (_picking) {
        if (event.is_primary_press()) {
            event.handled = true;
            _pick_at(event.position);
        }
        return;
    }
    switch (event.type) {
        case InputType::PointerDown:
            if (event.is_primary_press() && _starts_drag(event.position)) {
                _dragging = true;
                event.handled = true;
            }
            break;
        case InputType::PointerMove:
            if (_dragging) {
                _drag_by(event.relative);
                event.handled = true;
            }
            break;
        case InputType::PointerUp:
        case InputType::PointerCancel:
            if (_dragging) {
                _dragging = false;
                // A cancel ends the drag but is not marked as handled, so it can still reach
                // others that wait for it.
                event.handled = event.type == InputType::PointerUp;
            }
            break;
        default:
            break;
    }
}

bool CompactColourPopup::_starts_drag(Vector2 screen_point) const {
    const UiInput* ui = UiInput::of(tree());
    if (!ui) return false;
    const UiInput::Hit hit = ui->hit(screen_point);
    // Only a hit on something inside the popup can drag it; the popup's own bare area and controls
    // outside it do not.
    if (!hit.control || hit.control == this || !is_within(hit.control, this)) return false;
    const Node* dim = _find(DIM);
    if (dim && is_within(hit.control, dim)) return false;
    // The picker's square needs presses and moves for itself. Walking up the parents covers its
    // children too.
    for (const Node* n = hit.control; n && n != this; n = n->parent()) {
        if (n->name() == "CustomColourSquare") return false;
    }
    switch (hit.kind) {
        case UiKind::Button:
        case UiKind::Range:
        case UiKind::LineEdit:
        case UiKind::TextEdit:
        // Includes the saved grid, so a press in a gap between cells does not move the popup.
        case UiKind::Grid:
            return false;
        default:
            return true;
    }
}

void CompactColourPopup::_drag_by(Vector2 delta) {
    const RectF extent = visual_rect();
    if (!extent.empty()) {
        // The limits are the screen's edges shifted by the pad: with a pad of 100 and a width of
        // 1920 they run from -100 to 1820.
        const Vector2 low = -_pad();
        const Vector2 high = _screen_size() - _pad();
        // Shortens a move that would cross a limit: from 1800 to 1900 with a limit of 1920, a move
        // of 50 becomes 20. An extent already past an edge is brought back to it. The low edge is
        // tested first and wins when the extent is larger than the screen.
        const auto push = [](float start, float end, float move, float lo, float hi) {
            if (start + move < lo) return lo - start;
            if (end + move > hi) return hi - end;
            return move;
        };
        delta.x = push(extent.position.x, extent.end().x, delta.x, low.x, high.x);
        delta.y = push(extent.position.y, extent.end().y, delta.y, low.y, high.y);
    }
    const RectF here = rect();
    set_bounds(RectF(here.position + delta, here.size));
}

// Measures the visible children and not the popup's own rectangle, since a scene may place them
// beyond it. With nothing to measure the result is empty, and dragging then goes unlimited.
RectF CompactColourPopup::visual_rect() const {
    RectF extent;
    bool any = false;
    collect_extent(*this, extent, any);
    return any ? extent : RectF();
}

}  // namespace pt
