/*
 * Provides a single-line and a multi-line text field. Both hold UTF-8 text and a caret counted in
 * code points, not bytes. Edits by the user go through _edit(), which limits the caret and emits
 * text_changed only when the text differs, while set_text() changes the text silently. Drawing
 * also updates the scroll offset that keeps the caret in view, and pointer presses are mapped to a
 * caret position with the offset left by the last draw or scroll.
 */
#include "engine/ui/line_edit.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/ui/utf8.hpp"

namespace pt {

namespace {

// Suffix that selects the theme box for the present state; read-only wins over focus.
const char* state_of(const Control& c, bool editable) {
    if (!editable) return ".readonly";
    return c.has_focus() ? ".focus" : ".normal";
}

// Blinks on the tree's clock: shown for the first 0.6 of each second, so at 3.7 it is hidden.
// Outside a tree the time stays 0 and the caret is steady.
bool caret_shown(const Control& c) {
    if (!c.has_focus()) return false;
    const double t = c.tree() ? c.tree()->time() : 0.0;
    return std::fmod(t, 1.0) < 0.6;
}

// Each break character becomes one space, so the length does not change and "\r\n" gives two
// spaces.
std::string single_line(std::string_view t) {
    std::string out(t);
    for (char& ch : out)
        if (ch == '\n' || ch == '\r') ch = ' ';
    return out;
}

bool ctrl_held(const InputEvent& ev) {
    // KMOD_GUI is the Command key on a Mac keyboard, which takes the place of Ctrl there.
    return (ev.mods & (KMOD_CTRL | KMOD_GUI)) != 0;
}

}  // namespace

// ---- LineEdit ------------------------------------------------------------------------------

LineEdit::LineEdit(std::string name, std::string t) : Control(std::move(name)) {
    set_focus_mode(FocusMode::All);
    set_cursor_shape(CursorShape::IBeam);
    set_text(std::move(t));
}

// Breaks are replaced first, then the text is cut to max_length (0 or less means no limit), and
// last the caret is pulled back inside the new text. No signal is emitted, so a text_changed
// handler may call this without setting itself off again.
void LineEdit::set_text(std::string t) {
    t = single_line(t);
    if (max_length > 0 && utf8::length(t) > std::size_t(max_length))
        t = std::string(utf8::left(t, std::size_t(max_length)));
    _text = std::move(t);
    _caret = std::min(_caret, utf8::length(_text));
}

void LineEdit::set_caret(std::size_t c) {
    _caret = std::min(c, utf8::length(_text));
}

void LineEdit::_edit(std::string t, std::size_t caret) {
    // Compared before the move empties `t`. The signal goes out last so that handlers see the new
    // text and caret together.
    const bool changed = t != _text;
    _text = std::move(t);
    _caret = std::min(caret, utf8::length(_text));
    if (changed) text_changed.emit(_text);
}

void LineEdit::insert_text(std::string_view raw) {
    std::string t = single_line(raw);
    std::size_t n = utf8::length(t);
    if (max_length > 0) {
        const std::size_t have = utf8::length(_text);
        // The text may already be longer than a limit that was lowered later; the test keeps the
        // unsigned subtraction from wrapping. With max_length 10 and 8 characters present, a paste
        // of 5 keeps 2 and moves the caret by 2.
        const std::size_t room =
            have >= std::size_t(max_length) ? 0 : std::size_t(max_length) - have;
        if (n > room) {
            t = std::string(utf8::left(t, room));
            n = room;
        }
    }
    if (n == 0) return;
    _edit(utf8::insert(_text, _caret, t), _caret + n);
}

// Goes through _edit(), so listeners hear of it if there was text to remove.
void LineEdit::clear() {
    _edit({}, 0);
}

TextStyle LineEdit::text_style() const {
    TextStyle st;
    st.font = font();
    st.size = font_size();
    st.color = colour(editable ? "field.text" : "field.text_readonly");
    return st;
}

// A square of 60% of the height, at most 40, against the right margin: a field 50 high gets a side
// of 30 at y 10. The normal box is used in every state so that the button does not move when focus
// changes.
RectF LineEdit::clear_button_rect() const {
    const float s = std::min(size().y * 0.6f, 40.0f);
    const FlatBox& b = box(box_prefix + ".normal");
    return {size().x - b.margin[2] - s, (size().y - s) / 2, s, s};
}

// The text itself is left out, so the field does not change size while the user types.
Vector2 LineEdit::_content_min_size() const {
    const FlatBox& b = box(box_prefix + ".normal");
    const TextStyle st = text_style();
    const float h = st.font ? st.font->height(st.size) : float(st.size);
    return Vector2{60, h} + b.margin_size();
}

// Picks the caret stop nearest to the pointer; on a tie the left one stays. The stops are measured
// from the start of the text, so the scroll offset is added to the pointer position first.
std::size_t LineEdit::_caret_at(float local_x) const {
    const RectF inner = box(box_prefix + ".normal").content_rect(local_rect());
    const auto stops = caret_stops(utf8::decode(_text), text_style());
    const float x = local_x - inner.position.x + _scroll_x;
    std::size_t best = 0;
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (std::fabs(stops[i] - x) < std::fabs(stops[best] - x)) best = i;
    return best;
}

void LineEdit::_on_focus_changed(bool focused) {
    if (focused) _caret = utf8::length(_text);
}

// Returns whether the key was used. The editing keys count as used even when they change nothing,
// such as Left at the start. A read-only field still moves its caret, copies and submits.
bool LineEdit::_key(const InputEvent& ev) {
    if (!ev.pressed) return false;
    const std::size_t n = utf8::length(_text);
    switch (ev.key) {
        case SDLK_LEFT:
            _caret = _caret > 0 ? _caret - 1 : 0;
            return true;
        case SDLK_RIGHT:
            _caret = std::min(_caret + 1, n);
            return true;
        case SDLK_HOME:
            _caret = 0;
            return true;
        case SDLK_END:
            _caret = n;
            return true;
        case SDLK_BACKSPACE:
            if (editable && _caret > 0) _edit(utf8::erase(_text, _caret - 1, 1), _caret - 1);
            return true;
        case SDLK_DELETE:
            if (editable && _caret < n) _edit(utf8::erase(_text, _caret, 1), _caret);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            text_submitted.emit(_text);
            return true;
        default:
            break;
    }
    // `clipboard` may be null. There is no selection, so copying takes the whole text.
    if (ctrl_held(ev) && clipboard) {
        if (ev.key == SDLK_c) {
            clipboard->set_text(_text);
            return true;
        }
        if (ev.key == SDLK_v && editable) {
            insert_text(clipboard->text());
            return true;
        }
    }
    return false;
}

bool LineEdit::_input(InputEvent& ev) {
    switch (ev.type) {
        case InputType::PointerDown:
            if (ev.button != PointerButton::Left) return true;
            // The press only arms the button. The text is cleared on release, and only if the
            // pointer is still over the button, so sliding off it calls the clearing off.
            if (clear_button && editable && !_text.empty() &&
                clear_button_rect().has_point(ev.local)) {
                _clear_held = true;
                return true;
            }
            _caret = _caret_at(ev.local.x);
            return true;
        case InputType::PointerUp:
            if (_clear_held && clear_button_rect().has_point(ev.local)) clear();
            _clear_held = false;
            return true;
        case InputType::PointerCancel:
            // The gesture was taken away, so a later release must not clear the text.
            _clear_held = false;
            return true;
        case InputType::Text:
            if (!editable) return true;
            insert_text(ev.text);
            return true;
        case InputType::Key:
            return _key(ev);
        default:
            // Moves and long presses are claimed; wheel, pinch and action events are left
            // unhandled.
            return ev.is_pointer();
    }
}

void LineEdit::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const FlatBox& b = box(box_prefix + state_of(*this, editable));
    tinted(b, m).draw(p, xf, local_rect());
    RectF inner = b.content_rect(local_rect());
    const bool show_clear = clear_button && editable && !_text.empty();
    // Text and caret stop 6 units short of the clear button.
    if (show_clear) inner.size.x -= clear_button_rect().size.x + 6;
    TextStyle st = text_style();
    const bool empty = _text.empty();
    if (empty) st.color = colour("field.placeholder");
    const std::string& shown = empty ? placeholder : _text;
    TextBox tb;
    tb.size = inner.size;
    tb.valign = VAlign::Center;
    tb.halign = align;
    TextLayout L = layout_text(shown, st, tb);
    // Keep the caret in view when the text is wider than the field.
    const auto stops = caret_stops(utf8::decode(_text), st);
    // The stops belong to the real text, so with only a placeholder showing the caret stays at the
    // start.
    const float caret_x = empty ? 0.0f : stops[std::min(_caret, stops.size() - 1)];
    if (L.size.x > inner.size.x && !empty) {
        // Scrolls just far enough to show the caret. In a field 200 wide a caret at 260 moves the
        // offset from 0 to 60; if the caret then goes to 40, the offset becomes 40.
        if (caret_x - _scroll_x > inner.size.x) _scroll_x = caret_x - inner.size.x;
        if (caret_x < _scroll_x) _scroll_x = caret_x;
        // Text too wide for the field ignores the alignment and is placed by the scroll offset
        // alone.
        for (auto& line : L.lines) line.left = -_scroll_x;
    } else {
        // Without this, text that has become short enough would stay shifted to the left.
        _scroll_x = 0;
    }
    p.push_clip(transformed_bounds(global_transform(), inner));
    draw_text(p, xf, inner.position, L, m);
    if (caret_shown(*this) && editable) {
        const float line_left = L.lines.empty() ? 0 : L.lines[0].left;
        const float x = inner.position.x + (empty ? line_left : line_left + caret_x);
        const float h = st.font ? st.font->height(st.size) : float(st.size);
        const float y = inner.position.y + (inner.size.y - h) / 2;
        p.draw_rect(xf, RectF(x, y, size_value("field.caret_width", 3), h),
                    colour("field.caret") * m);
    }
    p.pop_clip();
    // Drawn after the text clip is popped, because that clip was narrowed to leave the button out.
    if (show_clear) {
        const RectF r = clear_button_rect();
        const Color c = colour(_clear_held ? "field.clear_pressed" : "field.clear") * m;
        // For a button 40 wide the arms of the cross reach 11.2 from the centre, inside a ring
        // running from 17 to 20.
        const float k = r.size.x * 0.28f;
        const Vector2 o = r.position + r.size * 0.5f;
        const Vector2 a[2] = {o + Vector2{-k, -k}, o + Vector2{k, k}};
        const Vector2 b2[2] = {o + Vector2{k, -k}, o + Vector2{-k, k}};
        p.draw_ring(xf, o, r.size.x * 0.5f - 3, r.size.x * 0.5f, c);
        p.draw_polyline(xf, a, c, 3.5f);
        p.draw_polyline(xf, b2, c, 3.5f);
    }
}

// ---- TextEdit ------------------------------------------------------------------------------

TextEdit::TextEdit(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::All);
    set_cursor_shape(CursorShape::IBeam);
    set_clip_contents(true);
}

// Line breaks are kept and there is no length limit. As in LineEdit, no signal is emitted.
void TextEdit::set_text(std::string t) {
    _text = std::move(t);
    _caret = std::min(_caret, utf8::length(_text));
}

void TextEdit::set_caret(std::size_t c) {
    _caret = std::min(c, utf8::length(_text));
}

void TextEdit::_edit(std::string t, std::size_t caret) {
    const bool changed = t != _text;
    _text = std::move(t);
    _caret = std::min(caret, utf8::length(_text));
    if (changed) text_changed.emit(_text);
}

void TextEdit::insert_text(std::string_view t) {
    if (t.empty()) return;
    // The caret advances by code points, not by the byte size of `t`.
    _edit(utf8::insert(_text, _caret, t), _caret + utf8::length(t));
}

std::pair<std::size_t, std::size_t> TextEdit::caret_line_column() const {
    const std::u32string all = utf8::decode(_text);
    std::size_t line = 0, col = 0;
    for (std::size_t i = 0; i < _caret && i < all.size(); ++i) {
        if (all[i] == U'\n') {
            ++line;
            col = 0;
        } else {
            ++col;
        }
    }
    return {line, col};
}

TextStyle TextEdit::text_style() const {
    TextStyle st;
    st.font = font();
    st.size = font_size();
    st.color = colour(editable ? "field.text" : "field.text_readonly");
    return st;
}

// Lays the whole text out anew on each call. The width comes from the normal box whatever the
// state, so gaining focus cannot wrap the text differently.
TextLayout TextEdit::layout() const {
    const RectF inner = box(box_prefix + ".normal").content_rect(local_rect());
    TextBox tb;
    tb.size = {inner.size.x, 0};
    tb.wrap = wrap;
    return layout_text(_text, text_style(), tb);
}

Vector2 TextEdit::_content_min_size() const {
    const TextStyle st = text_style();
    const float h = st.font ? st.font->height(st.size) : float(st.size);
    // Room for two lines; longer text scrolls instead of making the field taller.
    return Vector2{80, h * 2} + box(box_prefix + ".normal").margin_size();
}

// Finds the line first: a point above the text falls on the first line, one below it on the last.
// Within the line the candidates are its start and the right edge of each glyph. With edges at 10
// and 20, x 14 is 14, 4 and 6 away, so the caret goes after the first glyph.
std::size_t TextEdit::_index_at(Vector2 local) const {
    const RectF inner = box(box_prefix + ".normal").content_rect(local_rect());
    const TextLayout L = layout();
    if (L.lines.empty()) return 0;
    const float y = local.y - inner.position.y + _scroll_y;
    std::size_t li = 0;
    while (li + 1 < L.lines.size() && y >= L.lines[li + 1].top) ++li;
    const TextLine& line = L.lines[li];
    const float x = local.x - inner.position.x;
    std::size_t best = line.first;
    float best_d = std::fabs(x);
    for (const LaidGlyph& g : line.glyphs) {
        const float d = std::fabs(g.x + g.advance - x);
        if (d < best_d) {
            best_d = d;
            best = g.index + 1;
        }
    }
    // Keeps the caret on the line that was hit.
    return std::min(best, line.end);
}

// The first line whose range holds the caret is used, as in _draw(), so that scrolling and drawing
// agree when an index ends one line and begins the next.
void TextEdit::_keep_caret_visible(const TextLayout& L) {
    const RectF inner = box(box_prefix + ".normal").content_rect(local_rect());
    for (const TextLine& line : L.lines) {
        if (_caret < line.first || _caret > line.end) continue;
        if (line.top - _scroll_y < 0) _scroll_y = line.top;
        if (line.top + L.line_height - _scroll_y > inner.size.y)
            _scroll_y = line.top + L.line_height - inner.size.y;
        break;
    }
    // Text that has become shorter pulls the offset back. The inner max keeps the upper bound from
    // going below 0, which std::clamp does not allow.
    _scroll_y = std::clamp(_scroll_y, 0.0f, std::max(0.0f, L.size.y - inner.size.y));
}

bool TextEdit::_input(InputEvent& ev) {
    const std::size_t n = utf8::length(_text);
    switch (ev.type) {
        case InputType::PointerDown:
            if (ev.button == PointerButton::Left) _caret = _index_at(ev.local);
            return true;
        case InputType::Wheel: {
            const TextLayout L = layout();
            const RectF inner = box(box_prefix + ".normal").content_rect(local_rect());
            const float mx = std::max(0.0f, L.size.y - inner.size.y);
            // When all the text fits, the wheel event is reported as unused.
            if (mx <= 0) return false;
            // Wheel steps are positive away from the user, which moves towards the top: with a
            // line step of 24, an offset of 60 and one step up give 36.
            _scroll_y = std::clamp(_scroll_y - ev.wheel.y * L.line_step, 0.0f, mx);
            return true;
        }
        case InputType::Text:
            if (editable) insert_text(ev.text);
            return true;
        case InputType::Key: {
            if (!ev.pressed) return false;
            const TextLayout L = layout();
            // Moves the caret one laid-out line up or down, keeping its column as a number of
            // characters. From column 8 to a line of 3 it lands at that line's end, and the old
            // column is not remembered. On the first or last line the caret stays put.
            auto vertical = [&](int dir) {
                for (std::size_t i = 0; i < L.lines.size(); ++i) {
                    const TextLine& line = L.lines[i];
                    if (_caret < line.first || _caret > line.end) continue;
                    const long j = long(i) + dir;
                    if (j < 0 || j >= long(L.lines.size())) return;
                    const TextLine& to = L.lines[std::size_t(j)];
                    const std::size_t col = _caret - line.first;
                    _caret = std::min(to.first + col, to.end);
                    return;
                }
            };
            switch (ev.key) {
                case SDLK_LEFT:
                    _caret = _caret > 0 ? _caret - 1 : 0;
                    break;
                case SDLK_RIGHT:
                    _caret = std::min(_caret + 1, n);
                    break;
                case SDLK_UP:
                    vertical(-1);
                    break;
                case SDLK_DOWN:
                    vertical(1);
                    break;
                // Home and End go to the ends of the whole text, not of the current line.
                case SDLK_HOME:
                    _caret = 0;
                    break;
                case SDLK_END:
                    _caret = n;
                    break;
                case SDLK_BACKSPACE:
                    if (editable && _caret > 0)
                        _edit(utf8::erase(_text, _caret - 1, 1), _caret - 1);
                    break;
                case SDLK_DELETE:
                    if (editable && _caret < n) _edit(utf8::erase(_text, _caret, 1), _caret);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    // Enter adds a line here, where LineEdit submits.
                    if (editable) insert_text("\n");
                    break;
                default:
                    if (ctrl_held(ev) && clipboard && ev.key == SDLK_v && editable) {
                        insert_text(clipboard->text());
                        // Leaves the inner switch only, so a paste is reported as handled below,
                        // while other keys return false.
                        break;
                    }
                    return false;
            }
            return true;
        }
        default:
            return ev.is_pointer();
    }
}

void TextEdit::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const FlatBox& b = box(box_prefix + state_of(*this, editable));
    tinted(b, m).draw(p, xf, local_rect());
    const RectF inner = b.content_rect(local_rect());
    TextLayout L = layout();
    // Must come before drawing, since the text and the caret below are both placed with the offset
    // it sets.
    _keep_caret_visible(L);
    p.push_clip(transformed_bounds(global_transform(), inner));
    if (_text.empty() && !placeholder.empty()) {
        TextStyle st = text_style();
        st.color = colour("field.placeholder");
        TextBox tb;
        tb.size = {inner.size.x, 0};
        // The placeholder wraps even when wrapping is off for the text, and it is not scrolled.
        tb.wrap = true;
        draw_text(p, xf, inner.position, layout_text(placeholder, st, tb), m);
    } else {
        draw_text(p, xf, inner.position - Vector2{0, _scroll_y}, L, m);
    }
    if (caret_shown(*this) && editable) {
        // Stays at the top left when no line holds the caret.
        float x = 0, y = 0;
        for (const TextLine& line : L.lines) {
            if (_caret < line.first || _caret > line.end) continue;
            y = line.top;
            // Starts at the line's left edge, which is right for an empty line, then moves to the
            // right edge of the last glyph before the caret.
            x = line.left;
            for (const LaidGlyph& g : line.glyphs)
                if (g.index < _caret) x = line.left + g.x + g.advance;
            break;
        }
        p.draw_rect(xf,
                    RectF(inner.position.x + x, inner.position.y + y - _scroll_y,
                          size_value("field.caret_width", 3), L.line_height),
                    colour("field.caret") * m);
    }
    p.pop_clip();
}

}  // namespace pt
