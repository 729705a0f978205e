#pragma once

#include <cstdint>
#include <string>

#include "engine/render/image.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"

namespace pt {

// The GL objects and state of one context: programs, texture uploads, framebuffers, samplers.
// Made after the context is current; every call needs that context current on this thread.
class GlDevice {
public:
    GlDevice();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    bool ok() const { return _ok; }
    bool gles() const { return _gles; }
    std::uint64_t context() const { return _context; }
    int max_texture_size() const { return _max_texture_size; }
    const std::string& version() const { return _version; }
    const std::string& renderer_name() const { return _renderer; }

    // Deletes the GL objects of freed textures and targets.
    void collect_garbage();

    // Binds a texture to a unit, uploading its CPU pixels first when they are new. False (and
    // nothing bound) for an empty texture or one over the size limit.
    bool bind_texture(int unit, const Texture& texture, bool repeat, bool linear = true);
    // The program of a shader, compiled on first use; 0 when it does not compile (logged once).
    unsigned program(const Shader& shader);
    int uniform_location(const Shader& shader, const std::string& name);

    // A colour-only framebuffer whose picture is the texture (made GPU-side at its size).
    unsigned make_framebuffer(const Texture& texture);
    // Reads a rectangle of the bound read framebuffer; rows come out top first when flip.
    Image read_pixels(int x, int y, int w, int h, bool flip);

    unsigned vertex_array() const { return _vao; }
    unsigned vertex_buffer() const { return _vbo; }
    unsigned index_buffer() const { return _ibo; }

    static const char* vertex_source();
    // The full fragment source as compiled: the dialect header, helpers, the shader's body.
    std::string fragment_source(const Shader& shader) const;

private:
    std::string _dialect() const;
    unsigned _compile(unsigned type, const std::string& src, const std::string& name);

    bool _ok = false;
    bool _gles = false;
    std::uint64_t _context = 0;
    int _max_texture_size = 0;
    std::string _version;
    std::string _renderer;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    unsigned _samplers[4] = {0, 0, 0, 0};  // [repeat][linear]
};

}  // namespace pt
