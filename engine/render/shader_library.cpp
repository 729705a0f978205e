/*
 * Loads shaders by bare name and keeps them in one process-wide cache, so materials of the same
 * name share a shader.
 */
#include "engine/render/shader_library.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"

namespace pt {

namespace {
std::map<std::string, ShaderRef, std::less<>>& cache() {
    static std::map<std::string, ShaderRef, std::less<>> c;
    return c;
}
}  // namespace

ShaderRef ShaderLibrary::get(std::string_view name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second;
    std::string relative = "shaders/" + std::string(name) + ".glsl";
    // Refusing slashes keeps names directly inside the shaders folder. Bad names never enter the
    // cache, so the lookup above needs no check.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        !PathGuard::is_safe_relative(relative)) {
        Log::errorf("Bad shader name '%.*s'", int(name.size()), name.data());
        return nullptr;
    }
    auto file = Paths::data_file(relative);
    ShaderRef s = file ? Shader::load_file(*file) : nullptr;
    // Failures are not cached; the next request tries the file again.
    if (s) cache().emplace(std::string(name), s);
    return s;
}

MaterialRef ShaderLibrary::material(std::string_view name) {
    ShaderRef s = get(name);
    return s ? Material::create(std::move(s)) : nullptr;
}

void ShaderLibrary::clear() {
    // Materials holding a shader keep it alive through their own reference.
    cache().clear();
}

}  // namespace pt
