/*
 * Stores shader parameters by uniform name and builds the materials that hold them. Material calls
 * pass their shader down to the parameter set, which resolves each name to its key and counts
 * writes.
 */
#include "engine/render/material.hpp"

#include <atomic>

namespace pt {

namespace {
// Starts at 1, leaving 0 as the id of a material not yet set up by create.
std::atomic<std::uint64_t> g_next_material{1};

std::string key_for(const Shader* shader, std::string_view name) {
    return shader ? shader->uniform_for(name) : std::string(name);
}
}  // namespace

void ParamSet::set(const Shader* shader, std::string_view name, ParamValue value) {
    std::string key = key_for(shader, name);
    ++_writes;
    // The key is still needed here, so it is moved only in the next statement. Writing one value
    // twice leaves one entry and a count of 2.
    ++_writes_by_name[key];
    _values[std::move(key)] = std::move(value);
}

const ParamValue* ParamSet::get(const Shader* shader, std::string_view name) const {
    auto it = _values.find(key_for(shader, name));
    return it == _values.end() ? nullptr : &it->second;
}

bool ParamSet::erase(const Shader* shader, std::string_view name) {
    auto it = _values.find(key_for(shader, name));
    if (it == _values.end()) return false;
    // The write counts stay, so writes_of still reports earlier writes of an erased name.
    _values.erase(it);
    return true;
}

std::uint64_t ParamSet::writes_of(const Shader* shader, std::string_view name) const {
    auto it = _writes_by_name.find(key_for(shader, name));
    return it == _writes_by_name.end() ? 0 : it->second;
}

MaterialRef Material::create(ShaderRef shader) {
    // The constructor is private, so std::make_shared could not call it.
    MaterialRef m(new Material());
    m->_shader = shader ? std::move(shader) : Shader::default_sprite();
    m->_id = g_next_material.fetch_add(1);
    return m;
}

void Material::set_param(std::string_view name, ParamValue value) {
    _params.set(_shader.get(), name, std::move(value));
    ++_revision;
}

const ParamValue* Material::param(std::string_view name) const {
    return _params.get(_shader.get(), name);
}

std::uint64_t Material::writes_of(std::string_view name) const {
    return _params.writes_of(_shader.get(), name);
}

MaterialRef Material::duplicate() const {
    MaterialRef m = create(_shader);
    // Copying values alone leaves the new material's write counts and revision at 0.
    m->_params.copy_values(_params);
    return m;
}

}  // namespace pt
