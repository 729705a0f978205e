// The colour editor's eyedropper: a still of the screen taken when it is armed, a loupe over
// the pointer, and a pick on the next press anywhere.
#include "engine/core/scene_tree.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/picture.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/eyedrop_mapping.hpp"
#include "game/editors/screen_still.hpp"
#include "game/shell/screen_fit.hpp"

namespace pt {

namespace {

// Each pixel of the loupe's square shown as a block, never blurred.
constexpr int LOUPE_ZOOM = 8;

}  // namespace

// Passing nullopt takes the override away, so the usual cursor returns. Outside a tree, or with no
// UiInput in it, the call does nothing.
void ColourMenu::_set_cross(bool on) {
    if (UiInput* ui = tree() ? UiInput::of(tree()) : nullptr) {
        ui->set_cursor_override(on ? std::optional<CursorShape>(CursorShape::Cross) : std::nullopt);
    }
}

// Arming has two stages: _arming is set while the still is awaited, and is_eyedropping only once
// it has arrived. Switching off clears both, so a still that arrives after that is dropped by the
// test at the top of arm.
void ColourMenu::_on_colourdrop_toggled(bool on) {
    auto* loupe = dynamic_cast<Control*>(find_child("EyedropLoupe"));
    if (!on) {
        _set_cross(false);
        is_eyedropping = false;
        _arming = false;
        _eyedrop_snapshot = Image();
        _loupe_last_pos = {-9999.0f, -9999.0f};
        if (loupe) loupe->set_shown(false);
        return;
    }
    _set_cross(true);
    _arming = true;
    const auto arm = [this](const Image& still) {
        if (!_arming) return;
        _arming = false;
        _eyedrop_snapshot = still;
        is_eyedropping = true;
        _update_loupe(_pointer_design());
        if (auto* l = dynamic_cast<Control*>(find_child("EyedropLoupe"))) {
            l->set_shown(true);
            if (l->parent()) l->parent()->move_child(l, INT_MAX);
        }
    };
    if (!_still) {
        // With no still source the eyedropper is armed with an empty image: the loupe gets no
        // picture, and the next left press disarms it without applying a colour.
        arm(Image());
        return;
    }
    // The still may arrive after the menu is gone, and arm holds a bare this, so the token is
    // tested before arm runs.
    std::weak_ptr<const void> alive = life_token();
    _still->take([alive, arm](const Image& still) {
        if (!alive.expired()) arm(still);
    });
}

Vector2 ColourMenu::_pointer_design() const {
    return _fit ? _fit->to_design(_pointer_screen) : _pointer_screen;
}

void ColourMenu::on_process(double) {
    if (!is_eyedropping) return;
    const Vector2 at = _pointer_design();
    if (at != _loupe_last_pos) _update_loupe(at);
}

void ColourMenu::_update_loupe(Vector2 design_point) {
    // Stored before the early return, so on_process doesn't call again each frame for a pointer at
    // rest.
    _loupe_last_pos = design_point;
    auto* loupe = dynamic_cast<Control*>(find_child("EyedropLoupe"));
    if (_eyedrop_snapshot.empty() || !loupe) return;
    const Vector2 screen_size = _fit ? _fit->screen_size() : ScreenFit::BASE;
    const Vector2 screen_point = _fit ? _fit->to_screen(design_point) : design_point;
    const PixelPos centre = still_pixel_at(screen_point, screen_size, _eyedrop_snapshot.width(),
                                           _eyedrop_snapshot.height());
    const RectI source =
        loupe_source(centre, _eyedrop_snapshot.width(), _eyedrop_snapshot.height());
    if (auto* zoom = dynamic_cast<Picture*>(loupe->find_child("Zoom"))) {
        const Image square = _eyedrop_snapshot.cropped(source);
        // Nearest keeps hard pixel edges: a square 21 pixels wide becomes 168, the width the
        // layout gives Zoom.
        zoom->texture = Texture::create(square.resized(
            square.width() * LOUPE_ZOOM, square.height() * LOUPE_ZOOM, Image::Filter::Nearest));
    }
    const Vector2 place = loupe_position(design_point, loupe->size(), ScreenFit::BASE);
    // The loupe is the menu's child: from design units to the menu's own.
    const Vector2 menu_origin = global_rect().position - (_fit ? _fit->pad : Vector2{});
    loupe->set_bounds(RectF(place - menu_origin, loupe->size()));
}

void ColourMenu::_eyedrop_input(InputEvent& event) {
    // The position is followed even while disarmed, so the loupe opens at the pointer's last known
    // place.
    if (event.type == InputType::PointerMove || event.type == InputType::PointerDown) {
        _pointer_screen = event.position;
    }
    if (!is_eyedropping || event.type != InputType::PointerDown ||
        event.button != PointerButton::Left) {
        return;
    }
    event.handled = true;
    _pick(_pointer_design());
}

// Reads the snapshot taken at arming, or asks for a new still if that one is empty. An empty
// result applies no colour but still disarms. The point is captured by value, so later pointer
// moves don't shift the pick.
void ColourMenu::_pick(Vector2 design_point) {
    const auto pick_from = [this, design_point](const Image& still) {
        if (!still.empty()) {
            const Vector2 screen_size = _fit ? _fit->screen_size() : ScreenFit::BASE;
            const Vector2 screen_point = _fit ? _fit->to_screen(design_point) : design_point;
            const PixelPos at =
                still_pixel_at(screen_point, screen_size, still.width(), still.height());
            const Rgba8 px = still.pixel(at.x, at.y);
            _apply_cell_colour(
                Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f));
        }
        if (auto* drop = dynamic_cast<BaseButton*>(find_child("Colourdrop"))) {
            drop->set_pressed(false);
        } else {
            _on_colourdrop_toggled(false);
        }
    };
    if (!_eyedrop_snapshot.empty() || !_still) {
        pick_from(_eyedrop_snapshot);
        return;
    }
    // Disarmed at once, so a second press before the still arrives is no second pick.
    is_eyedropping = false;
    std::weak_ptr<const void> alive = life_token();
    _still->take([alive, pick_from](const Image& still) {
        if (!alive.expired()) pick_from(still);
    });
}

}  // namespace pt
