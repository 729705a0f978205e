/*
 * Turns sprites and flat rectangles into painter calls, combining each node's own settings with
 * the transform and tint in its draw item. Per-sprite shader values are edited in _instance and
 * handed to the painter as an immutable snapshot, which every edit discards.
 */
#include "engine/render/sprite.hpp"

#include "engine/core/draw_list.hpp"
#include "engine/render/render_context.hpp"

namespace pt {

bool Sprite::repeat_in_effect() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* s = dynamic_cast<const Sprite*>(n)) {
            // The nearest sprite with an explicit setting decides; other nodes on the way up are
            // passed over.
            if (s->_repeat != TextureRepeat::Inherit) return s->_repeat == TextureRepeat::Enabled;
        }
    }
    return false;
}

void Sprite::set_instance_param(std::string_view name, ParamValue value) {
    _instance.set(_material ? _material->shader().get() : nullptr, name, std::move(value));
    // Dropped rather than altered, because recorded batches may still hold it.
    _instance_snapshot.reset();
}

const ParamValue* Sprite::instance_param(std::string_view name) const {
    return _instance.get(_material ? _material->shader().get() : nullptr, name);
}

void Sprite::clear_instance_params() {
    _instance.clear();
    _instance_snapshot.reset();
}

RectF Sprite::rect() const {
    if (!_texture || _texture->empty()) return {};
    Vector2 size = _region_enabled ? _region.size
                                   : Vector2(float(_texture->width()), float(_texture->height()));
    Vector2 pos = _offset;
    // A centred 64 by 32 texture with offset (10, 0) starts at (-22, -16).
    if (_centered) pos -= size * 0.5f;
    return {pos, size};
}

void Sprite::draw(DrawContext& context, const DrawItem& item) {
    Painter* painter = painter_of(context);
    if (!painter || !_texture || _texture->empty()) return;
    RectF dst = rect();
    RectF src = _region_enabled ? _region
                                : RectF(0, 0, float(_texture->width()), float(_texture->height()));
    // The snapshot is reused until an edit, so the renderer sees the same pointer and need not
    // resend its values.
    if (!_instance.empty() && !_instance_snapshot)
        _instance_snapshot = std::make_shared<const ParamSet>(_instance);
    painter->set_material(_material, _instance.empty() ? nullptr : _instance_snapshot);
    painter->draw_texture_rect(item.transform, dst, _texture, src, item.color, repeat_in_effect());
}

void FlatRect::draw(DrawContext& context, const DrawItem& item) {
    Painter* painter = painter_of(context);
    if (!painter) return;
    painter->set_material(_material);
    painter->draw_rect(item.transform, {{0, 0}, _size}, _color * item.color);
}

}  // namespace pt
