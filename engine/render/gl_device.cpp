/*
 * Sets up the GL objects that drawing in one context shares, and turns Texture and Shader objects
 * into GL textures and programs on first use. The constructor checks the GL version, then builds
 * the vertex array, buffers and samplers; ok() stays false when the version is too old. GL names
 * are cached in the texture's or shader's own GPU state next to this device's context number, and
 * a different number there makes them be discarded and built again.
 */
#include "engine/render/gl_device.hpp"

#include <epoxy/gl.h>

#include <atomic>
#include <sstream>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/gl_garbage.hpp"

namespace pt {

namespace {

// Numbers are not reused, so a cached GL name from a destroyed context cannot pass for one of a
// newer context. The first device gets 1.
std::atomic<std::uint64_t> g_next_context{1};

// Has no #version line because program() puts _dialect() in front. The u_clip uniforms are the two
// columns and the offset of a 2D transform to clip space; v_screen_uv maps clip -1..1 to 0..1.
const char* kVertex = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_clip_x;
uniform vec2 u_clip_y;
uniform vec2 u_clip_o;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_canvas_pos;
out vec2 v_screen_uv;
void main() {
    vec2 clip = u_clip_x * a_pos.x + u_clip_y * a_pos.y + u_clip_o;
    gl_Position = vec4(clip, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_canvas_pos = a_pos;
    v_screen_uv = clip * 0.5 + 0.5;
}
)";

// pt_texel undoes the premultiplied alpha of uploaded pixels: a stored (0.25, 0, 0, 0.5) comes
// back as (0.5, 0, 0, 0.5). Zero alpha is handled apart to avoid dividing by zero.
const char* kFragmentHeader = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_canvas_pos;
in vec2 v_screen_uv;
uniform sampler2D u_texture;
uniform sampler2D u_screen_texture;
uniform vec2 u_texture_size;
out vec4 frag_color;
vec4 pt_texel(sampler2D s, vec2 uv) {
    vec4 c = texture(s, uv);
    return c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
}
)";

// GLSL ignores unknown pragmas, but our own are stripped so no driver has to.
std::string strip_own_pragmas(const std::string& src) {
    std::istringstream in(src);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        auto p = line.find_first_not_of(" \t");
        bool ours = p != std::string::npos && line.compare(p, 7, "#pragma") == 0 &&
                    line.find("elements", p) != std::string::npos;
        // A stripped line still leaves its newline, so line numbers in compile errors match the
        // shader's source.
        out << (ours ? "" : line) << '\n';
    }
    return out.str();
}

}  // namespace

GlDevice::GlDevice() {
    _context = g_next_context.fetch_add(1);
    _gles = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    // epoxy gives the version as major * 10 + minor, so 33 is 3.3. Returning early leaves the
    // object names at 0, which the destructor checks for.
    if ((_gles && version < 30) || (!_gles && version < 33)) {
        Log::errorf("OpenGL %s 3.%d or newer is needed, this context has %d.%d", _gles ? "ES" : "",
                    _gles ? 0 : 3, version / 10, version % 10);
        return;
    }
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _version = v ? v : "";
    _renderer = r ? r : "";
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_max_texture_size);
    Texture::set_max_size(_max_texture_size);

    glGenVertexArrays(1, &_vao);
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    // Vertex layout: position (2 floats), uv (2 floats), colour (4 floats).
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    // Each call also records the buffer bound to GL_ARRAY_BUFFER, so _vbo has to be bound by now.
    // A vertex is 32 bytes, with uv at byte 8 and colour at 16; indices 0 to 2 match the names
    // bound in program().
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));

    glGenSamplers(4, _samplers);
    for (int i = 0; i < 4; ++i) {
        // Bit 1 of the index is repeat and bit 0 is linear, so sampler 2 repeats with nearest
        // filtering. bind_texture builds its index the same way.
        GLint wrap = (i & 2) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        bool linear = i & 1;
        glSamplerParameteri(_samplers[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(_samplers[i], GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(_samplers[i], GL_TEXTURE_MIN_FILTER,
                            linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(_samplers[i], GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    _ok = true;
}

GlDevice::~GlDevice() {
    // Needs the context still current, like the deletes below.
    collect_garbage();
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_samplers[0]) glDeleteSamplers(4, _samplers);
}

void GlDevice::collect_garbage() {
    GlGarbage g = gl_garbage_take(_context);
    if (!g.textures.empty()) glDeleteTextures(GLsizei(g.textures.size()), g.textures.data());
    if (!g.framebuffers.empty())
        glDeleteFramebuffers(GLsizei(g.framebuffers.size()), g.framebuffers.data());
}

bool GlDevice::bind_texture(int unit, const Texture& texture, bool repeat, bool linear) {
    if (texture.empty()) return false;
    if (texture.width() > _max_texture_size || texture.height() > _max_texture_size) {
        // The flag limits the warning to the first attempt, since a texture may be bound again
        // each frame.
        if (!texture.gpu().failed) {
            Log::warningf("Texture of %dx%d is over the GPU's limit of %d and is not drawn",
                          texture.width(), texture.height(), _max_texture_size);
            texture.gpu().failed = true;
        }
        return false;
    }
    Texture::GpuState& gpu = texture.gpu();
    if (gpu.context != _context) gpu = {};  // a name from a context that is gone
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!gpu.name) {
        glGenTextures(1, &gpu.name);
        gpu.context = _context;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    // Pixels are uploaded only when the texture's revision differs from the one last sent;
    // otherwise binding costs no transfer.
    if (gpu.revision != texture.revision()) {
        // The GPU keeps premultiplied pixels so linear filtering never pulls in the colour of
        // transparent texels; shaders read them back straight through pt_texel.
        // Art is often drawn shrunk (figures at half size on a scaled window): mip levels keep
        // it from shimmering. They are made here rather than by glGenerateMipmap, which a
        // software driver takes a fifth of a second over for the logo alone. Render targets
        // are drawn at their own size and have none.
        int levels = 0;
        if (texture.gpu_only()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        } else {
            // Works on a copy, so the texture's own CPU pixels keep straight alpha.
            Image level = texture.image();
            level.premultiply();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.data());
            // Goes down to 1 x 1: a 4 x 4 picture adds 2 x 2 and 1 x 1, and levels ends at 2.
            while (level.width() > 1 || level.height() > 1) {
                level = level.half_level();
                glTexImage2D(GL_TEXTURE_2D, ++levels, GL_RGBA8, level.width(), level.height(), 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            }
        }
        // The samplers use mipmap filters, and GL treats a texture as incomplete if levels up to
        // its maximum are absent. A render target has only level 0, so its maximum must be 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
        gpu.revision = texture.revision();
    }
    // A bound sampler overrides the texture's own wrap and filter settings, so one texture can be
    // drawn in different modes without changing it.
    glBindSampler(GLuint(unit), _samplers[(repeat ? 2 : 0) | (linear ? 1 : 0)]);
    return true;
}

// Returns 0 after logging the driver's message when compilation fails; otherwise the caller owns
// the shader object and must delete it.
unsigned GlDevice::_compile(unsigned type, const std::string& src, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::errorf("Shader '%s' does not compile: %s", name.c_str(), log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

const char* GlDevice::vertex_source() {
    return kVertex;
}

std::string GlDevice::_dialect() const {
    return std::string(_gles ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\nprecision highp int;\n";
}

std::string GlDevice::fragment_source(const Shader& shader) const {
    return _dialect() + kFragmentHeader + "#line 1\n" + strip_own_pragmas(shader.source());
}

unsigned GlDevice::program(const Shader& shader) {
    Shader::GpuState& gpu = shader.gpu();
    if (gpu.context != _context) {
        gpu = Shader::GpuState();
        gpu.context = _context;
    }
    // A failed shader returns 0 here without being compiled or logged again in this context.
    if (gpu.program || gpu.failed) return gpu.program;
    GLuint vs = _compile(GL_VERTEX_SHADER, _dialect() + kVertex, shader.name());
    GLuint fs = _compile(GL_FRAGMENT_SHADER, fragment_source(shader), shader.name());
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        gpu.failed = true;
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(p, 0, "a_pos");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    // The program keeps attached shaders alive; these calls only mark them to go when it is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::errorf("Shader '%s' does not link: %s", shader.name().c_str(), log);
        glDeleteProgram(p);
        gpu.failed = true;
        return 0;
    }
    gpu.program = p;
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, GLuint(i), sizeof name, nullptr, &size, &type, name);
        std::string n = name;
        // Leaves out the u_ names, which the built-in sources use for their own inputs, and GL's
        // built-ins, so the list holds the shader's own parameters.
        if (n.rfind("u_", 0) == 0 || n.rfind("gl_", 0) == 0) continue;
        auto bracket = n.find('[');
        // GL reports an array once, as "tint[0]" with its size. The name is cut to "tint" and the
        // loop lists "tint[0]", "tint[1]" and so on, each with its own location.
        if (bracket != std::string::npos) n.resize(bracket);
        for (GLint e = 0; e < size; ++e) {
            std::string full =
                bracket == std::string::npos && size == 1 ? n : n + "[" + std::to_string(e) + "]";
            GLint loc = glGetUniformLocation(p, full.c_str());
            if (loc >= 0) gpu.uniforms.push_back({full, loc, type});
        }
    }
    // glUniform1i acts on the program in use, so this one is made current and stays so on return.
    // The units are 0 for the texture and 1 for the screen; a uniform the shader does not use has
    // location -1, which GL ignores.
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(p, "u_screen_texture"), 1);
    return p;
}

// Call program() first: with no linked program the name is cached as -1. Names that are not found
// are cached too, which saves asking the driver again.
int GlDevice::uniform_location(const Shader& shader, const std::string& name) {
    Shader::GpuState& gpu = shader.gpu();
    auto it = gpu.locations.find(name);
    if (it != gpu.locations.end()) return it->second;
    int loc = gpu.program ? glGetUniformLocation(gpu.program, name.c_str()) : -1;
    gpu.locations.emplace(name, loc);
    return loc;
}

// On success the new framebuffer stays bound and the caller owns it; on an incomplete one the
// default framebuffer is bound and 0 returned.
unsigned GlDevice::make_framebuffer(const Texture& texture) {
    if (!bind_texture(0, texture, false)) return 0;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpu().name,
                           0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::errorf("Render target of %dx%d is not usable", texture.width(), texture.height());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        return 0;
    }
    return fbo;
}

Image GlDevice::read_pixels(int x, int y, int w, int h, bool flip) {
    if (w <= 0 || h <= 0) return {};
    // The cast makes the whole product std::size_t, so a large rectangle does not overflow int.
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    Image img = Image::from_pixels(w, h, std::move(px));
    // GL returns the bottom row first.
    if (flip) img.flip_vertical();
    return img;
}

}  // namespace pt
