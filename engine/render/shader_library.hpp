#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"

namespace pt {

// The packaged shader programs: "<data folder>/shaders/<name>.glsl", read once and shared.
class ShaderLibrary {
public:
    // nullptr (with a logged error) when the name is unsafe or the file cannot be read.
    static ShaderRef get(std::string_view name);
    // A new material of the named shader; nullptr when the shader is missing.
    static MaterialRef material(std::string_view name);
    // Forgets every loaded shader (tests switching data folders).
    static void clear();
};

}  // namespace pt
