#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class Shader;
using ShaderRef = std::shared_ptr<Shader>;

// The fragment stage of a material. Sources are GLSL bodies in one dialect for desktop GL 3.3
// and GLES 3.0; the engine puts its own header in front, which declares:
//   in vec2 v_uv;            texture coordinate of the drawn texture
//   in vec4 v_color;         the draw's tint (own tint x inherited tint), straight alpha
//   in vec2 v_canvas_pos;    the fragment's position in canvas space, the space of the nodes'
//                            global transforms
//   in vec2 v_screen_uv;     where the fragment lies on u_screen_texture
//   uniform sampler2D u_texture;         the drawn texture (premultiplied on the GPU)
//   uniform sampler2D u_screen_texture;  a copy of what is drawn beneath, when used
//   uniform vec2 u_texture_size;         in pixels
//   out vec4 frag_color;                 straight alpha
//   vec4 pt_texel(sampler2D s, vec2 uv); a straight-alpha sample of any texture
// A shader that names u_screen_texture makes the renderer copy the picture beneath it first.
//
// A line "#pragma elements ARRAY: NAME0 NAME1 ..." lets parameters NAME0, NAME1, ... address
// the elements 0, 1, ... of the uniform array ARRAY.
class Shader {
public:
    static ShaderRef from_source(std::string name, std::string fragment_source);
    // Reads a shader file; nullptr (with a logged error) when it cannot be read.
    static ShaderRef load_file(const std::filesystem::path& path);
    // texture x tint: what a sprite with no material draws.
    static const ShaderRef& default_sprite();

    std::uint64_t id() const { return _id; }
    const std::string& name() const { return _name; }
    const std::string& source() const { return _source; }
    bool reads_screen() const { return _reads_screen; }

    // The uniform a parameter name writes: "atlas_rects[3]" for an element, else the name.
    std::string uniform_for(std::string_view param) const;
    void add_elements(const std::string& array, const std::vector<std::string>& names);

    // Renderer side, per GL context.
    struct GpuState {
        std::uint64_t context = 0;
        unsigned program = 0;
        bool failed = false;
        std::map<std::string, int, std::less<>> locations;
        // The shader's own uniforms (the engine's u_ ones left out), arrays one per element.
        struct Uniform {
            std::string name;
            int location = -1;
            unsigned type = 0;
        };
        std::vector<Uniform> uniforms;
    };
    GpuState& gpu() const { return _gpu; }

private:
    Shader() = default;
    void _parse_pragmas();

    std::uint64_t _id = 0;
    std::string _name;
    std::string _source;
    bool _reads_screen = false;
    std::map<std::string, std::string, std::less<>> _element_uniform;
    mutable GpuState _gpu;
};

}  // namespace pt
