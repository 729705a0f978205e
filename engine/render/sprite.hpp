#pragma once

#include <memory>

#include "engine/core/drawable.hpp"
#include "engine/core/node2d.hpp"
#include "engine/render/material.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"

namespace pt {

enum class TextureRepeat { Inherit, Disabled, Enabled };

// A textured rectangle: drawn centred on its origin (or from its top-left corner), moved by
// its offset, optionally only a region of the texture. Its material is shared; per-sprite
// parameters ride on top of it.
class Sprite : public Node2D, public Drawable {
    PT_NODE_COPY(Sprite)
public:
    explicit Sprite(std::string name = {}) : Node2D(std::move(name)) {}
    Drawable* as_drawable() override { return this; }

    const TextureRef& texture() const { return _texture; }
    void set_texture(TextureRef texture) { _texture = std::move(texture); }
    bool centered() const { return _centered; }
    void set_centered(bool c) { _centered = c; }
    Vector2 offset() const { return _offset; }
    void set_offset(Vector2 o) { _offset = o; }
    bool region_enabled() const { return _region_enabled; }
    void set_region_enabled(bool on) { _region_enabled = on; }
    // In texture pixels; may reach beyond the texture when repeat is on.
    const RectF& region_rect() const { return _region; }
    void set_region_rect(const RectF& r) { _region = r; }

    TextureRepeat texture_repeat() const { return _repeat; }
    void set_texture_repeat(TextureRepeat r) { _repeat = r; }
    // Inherit takes the nearest sprite ancestor's setting; none means disabled.
    bool repeat_in_effect() const;

    const MaterialRef& material() const { return _material; }
    void set_material(MaterialRef m) { _material = std::move(m); }

    // Per-sprite shader parameters (names resolve through the material's shader).
    void set_instance_param(std::string_view name, ParamValue value);
    void set_instance_param(std::string_view name, Vector2 v) {
        set_instance_param(name, param_value(v));
    }
    const ParamValue* instance_param(std::string_view name) const;
    void clear_instance_params();
    const ParamSet& instance_params() const { return _instance; }

    // The drawn rectangle in local space; empty without a texture.
    RectF rect() const;

    void draw(DrawContext& context, const DrawItem& item) override;

private:
    TextureRef _texture;
    bool _centered = true;
    Vector2 _offset{};
    bool _region_enabled = false;
    RectF _region{};
    TextureRepeat _repeat = TextureRepeat::Inherit;
    MaterialRef _material;
    ParamSet _instance;
    // What the painter holds; remade after a write so frames already recorded stay intact.
    mutable std::shared_ptr<const ParamSet> _instance_snapshot;
};

// A flat colour rectangle, size from its top-left corner at the origin.
class FlatRect : public Node2D, public Drawable {
    PT_NODE_COPY(FlatRect)
public:
    explicit FlatRect(std::string name = {}, Vector2 size = {}, Color color = {})
        : Node2D(std::move(name)), _size(size), _color(color) {}
    Drawable* as_drawable() override { return this; }

    Vector2 size() const { return _size; }
    void set_size(Vector2 s) { _size = s; }
    Color color() const { return _color; }
    void set_color(Color c) { _color = c; }
    const MaterialRef& material() const { return _material; }
    void set_material(MaterialRef m) { _material = std::move(m); }

    void draw(DrawContext& context, const DrawItem& item) override;

private:
    Vector2 _size{};
    Color _color{};
    MaterialRef _material;
};

}  // namespace pt
