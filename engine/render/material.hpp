#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"

namespace pt {

using ParamVec2 = std::array<float, 2>;
using ParamVec4 = std::array<float, 4>;
using ParamValue = std::variant<float, ParamVec2, ParamVec4, TextureRef>;

inline ParamValue param_value(Vector2 v) {
    return ParamVec2{v.x, v.y};
}
inline ParamValue param_value(const Color& c) {
    return ParamVec4{c.r, c.g, c.b, c.a};
}

// Named shader parameters, keyed by the uniform they write (an array element's name resolves
// through the shader to "array[i]"). Counts every write, changed or not, so callers can prove
// that an unchanged state writes nothing.
class ParamSet {
public:
    void set(const Shader* shader, std::string_view name, ParamValue value);
    const ParamValue* get(const Shader* shader, std::string_view name) const;
    bool erase(const Shader* shader, std::string_view name);
    void clear() { _values.clear(); }
    // Takes the other set's values without counting them as writes.
    void copy_values(const ParamSet& other) { _values = other._values; }
    bool empty() const { return _values.empty(); }

    const std::map<std::string, ParamValue, std::less<>>& values() const { return _values; }
    std::uint64_t write_count() const { return _writes; }
    std::uint64_t writes_of(const Shader* shader, std::string_view name) const;
    bool operator==(const ParamSet& o) const { return _values == o._values; }

private:
    std::map<std::string, ParamValue, std::less<>> _values;
    std::map<std::string, std::uint64_t, std::less<>> _writes_by_name;
    std::uint64_t _writes = 0;
};

class Material;
using MaterialRef = std::shared_ptr<Material>;

// A shader plus the parameter values every sprite carrying this material shares. Sprites add
// their own per-sprite values on top (see Sprite::set_instance_param).
class Material {
public:
    static MaterialRef create(ShaderRef shader);

    const ShaderRef& shader() const { return _shader; }
    std::uint64_t id() const { return _id; }

    void set_param(std::string_view name, ParamValue value);
    void set_param(std::string_view name, float x) { set_param(name, ParamValue(x)); }
    void set_param(std::string_view name, float x, float y) {
        set_param(name, ParamValue(ParamVec2{x, y}));
    }
    void set_param(std::string_view name, float x, float y, float z, float w) {
        set_param(name, ParamValue(ParamVec4{x, y, z, w}));
    }
    void set_param(std::string_view name, Vector2 v) { set_param(name, param_value(v)); }
    void set_param(std::string_view name, const Color& c) { set_param(name, param_value(c)); }
    void set_param(std::string_view name, TextureRef t) {
        set_param(name, ParamValue(std::move(t)));
    }
    // nullptr when never set.
    const ParamValue* param(std::string_view name) const;
    const ParamSet& params() const { return _params; }

    // Every set_param counts, including writes of the value already held.
    std::uint64_t write_count() const { return _params.write_count(); }
    std::uint64_t writes_of(std::string_view name) const;
    // Bumped by every write; the renderer re-sends uniforms only after a change.
    std::uint64_t revision() const { return _revision; }

    // A new material of the same shader with the same values (and fresh counters).
    MaterialRef duplicate() const;

private:
    Material() = default;
    ShaderRef _shader;
    std::uint64_t _id = 0;
    std::uint64_t _revision = 0;
    ParamSet _params;
};

}  // namespace pt
