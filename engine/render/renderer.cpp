/*
 * Records canvases into one shared painter, then uploads its vertices and indices and replays its
 * batches as GL draw calls. draw_tree groups the canvases by destination; for each one it clears
 * the painter, lets _draw_items fill it and hands it to _render, so a recording has to be sent
 * before the next begins. The window's recording can also be turned into a byte signature, which
 * lets an unchanged frame stop before the window is touched. Framebuffers hold premultiplied
 * colour, so the read-backs divide alpha out again.
 */
#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>
#include <variant>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/draw_list.hpp"
#include "engine/core/node2d.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/render_target.hpp"

namespace pt {

namespace {

Renderer* g_current = nullptr;

// A canvas layer's own placement, once canvas layers carry one.
template <class L>
Transform2D layer_transform(const L& layer) {
    // This has to be a template: a requires test on a dependent type just picks a branch, and the
    // discarded branches need not compile for a layer without those members.
    if constexpr (requires { layer.transform(); }) {
        return layer.transform();
    } else if constexpr (requires { layer.offset(); }) {
        return Transform2D::translation(layer.offset());
    } else {
        return Transform2D();
    }
}

// The search starts at the node itself, so a render target's own canvas belongs to that target and
// not to one further up.
RenderTarget* owner_target(Node* n) {
    for (; n; n = n->parent())
        if (auto* t = dynamic_cast<RenderTarget*>(n)) return t;
    return nullptr;
}

// Counts the node too: a root gives 1, its child 2.
int depth_of(const Node* n) {
    int d = 0;
    for (; n; n = n->parent()) ++d;
    return d;
}

// Appends the raw bytes of a value; the assert keeps out types such as strings, whose bytes would
// be pointers rather than content.
template <class T>
void put(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
void put_all(std::string& out, const std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    // The length goes first, so two neighbouring lists cannot trade elements and still give the
    // same bytes.
    put(out, values.size());
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// A texture by identity and content: ids are never reused, and every change of pixels raises
// the revision.
void put_texture(std::string& out, const Texture* texture) {
    put(out, texture ? texture->id() : std::uint64_t{0});
    put(out, texture ? texture->revision() : std::uint64_t{0});
}

// Shader values by content rather than by revision: a material written every frame with the
// same values draws the same picture.
void put_params(std::string& out, const ParamSet* params) {
    // A null set writes the same zero count as an empty one, since both leave the shader's values
    // alone.
    if (!params) {
        put(out, std::size_t{0});
        return;
    }
    put(out, params->values().size());
    for (const auto& [name, value] : params->values()) {
        put(out, name.size());
        out += name;
        // The variant index tells apart values of different types whose bytes happen to agree.
        put(out, value.index());
        if (auto* t = std::get_if<TextureRef>(&value)) {
            put_texture(out, t->get());
        } else if (auto* f = std::get_if<float>(&value)) {
            put(out, *f);
        } else if (auto* v2 = std::get_if<ParamVec2>(&value)) {
            put(out, *v2);
        } else if (auto* v4 = std::get_if<ParamVec4>(&value)) {
            put(out, *v4);
        }
    }
}

}  // namespace

// When the device fails, the renderer neither creates its white texture nor becomes current; ok()
// stays false and _render then returns at once.
Renderer::Renderer() {
    if (!_device.ok()) return;
    Image white = Image::blank(1, 1);
    white.fill({255, 255, 255, 255});
    // One opaque white pixel stands in wherever a batch or a sampler uniform has no texture:
    // multiplying by white leaves the tint as it is.
    _white = Texture::create(std::move(white));
    g_current = this;
}

Renderer::~Renderer() {
    // A renderer created later may have taken the place of this one, so the pointer is cleared
    // only if it still points here.
    if (g_current == this) g_current = nullptr;
    if (_screen_tex) glDeleteTextures(1, &_screen_tex);
    _white.reset();
}

Renderer* Renderer::current() {
    return g_current;
}

// Walks up to the canvas root, intersecting the rectangles of the clipping ancestors, the root
// included. The result is stored under the parent, because siblings share it. With an outer clip
// spanning x 0 to 100 and an inner one 50 to 150, the children get 50 to 100. A node's own
// clipping does not apply to itself, only to what lies below it.
std::optional<RectF> Renderer::_clip_above(Node* node, Node* canvas_root) {
    Node* parent = node->parent();
    if (!parent || node == canvas_root) return std::nullopt;
    auto memo = _clip_memo.find(parent);
    if (memo != _clip_memo.end()) return memo->second;
    std::optional<RectF> clip =
        parent == canvas_root ? std::nullopt : _clip_above(parent, canvas_root);
    auto* clipper = dynamic_cast<ClipsChildren*>(parent);
    auto* p2 = parent->as_node2d();
    if (clipper && p2 && clipper->clips_children()) {
        // Bounds in canvas space of the clipper's rectangle under its global transform.
        RectF mine = transformed_bounds(p2->global_transform(), clipper->child_clip_rect());
        // No clip above means unlimited, not empty, so the first clipper found is taken whole.
        clip = clip ? clip->intersected(mine) : mine;
    }
    _clip_memo[parent] = clip;
    return clip;
}

void Renderer::_draw_items(Node& canvas_root) {
    RenderContext ctx(_painter);
    // The memo holds raw node pointers and rectangles computed for one root at one moment, so it
    // must not outlive this pass.
    _clip_memo.clear();
    for (const DrawItem& item : build_draw_list(canvas_root)) {
        // Each item starts from the default material and blend mode; otherwise an item that sets
        // neither would inherit those of the item drawn before it.
        _painter.set_material(nullptr);
        _painter.set_blend(BlendMode::Mix);
        std::optional<RectF> clip = _clip_above(item.node, &canvas_root);
        if (clip) _painter.push_clip(*clip);
        item.drawable->draw(ctx, item);
        if (clip) _painter.pop_clip();
    }
}

// Serialises all that _render will read for the window. Whatever newly affects the picture has to
// be added here too, or a change in it would be skipped as an unchanged frame.
void Renderer::_sign_window(const WindowCanvas& window, std::string& out) const {
    out.clear();
    put(out, window.width);
    put(out, window.height);
    put(out, window.clear_color);
    // The transforms are applied only at draw time, through uniforms, so moving a whole canvas may
    // show here and not in the vertices.
    put_all(out, _painter.canvas_transforms());
    put_all(out, _painter.vertices());
    put_all(out, _painter.indices());
    put(out, _painter.batches().size());
    for (const DrawBatch& b : _painter.batches()) {
        put_texture(out, b.texture.get());
        const Material* m = b.material.get();
        put(out, m ? m->shader().get() : nullptr);
        put_params(out, m ? &m->params() : nullptr);
        put_params(out, b.instance.get());
        put(out, b.repeat);
        put(out, b.blend);
        put(out, b.clipped);
        if (b.clipped) put(out, b.clip);
        put(out, b.canvas);
        put(out, b.first_index);
        put(out, b.index_count);
    }
}

bool Renderer::draw_tree(Node& root, const WindowCanvas& window) {
    _device.collect_garbage();
    bool target_drawn = false;
    _frame_calls = 0;
    std::vector<Canvas> canvases = canvases_in_draw_order(root);
    // Each canvas goes to the nearest render target above it, or to the window.
    std::map<RenderTarget*, std::vector<Canvas>> by_target;
    std::vector<Canvas> on_window;
    for (const Canvas& c : canvases) {
        // A canvas without a layer is the main one, which goes to the window.
        RenderTarget* t = c.layer ? owner_target(c.layer) : nullptr;
        if (t)
            by_target[t].push_back(c);
        else
            on_window.push_back(c);
    }
    // Inner targets first, so a target that shows another one sees this frame's picture.
    std::vector<RenderTarget*> targets;
    for (auto& [t, list] : by_target) targets.push_back(t);
    // The map orders targets by address, which says nothing about nesting; sorting by depth puts a
    // target at depth 5 before one at depth 3.
    std::stable_sort(targets.begin(), targets.end(),
                     [](RenderTarget* a, RenderTarget* b) { return depth_of(a) > depth_of(b); });
    for (RenderTarget* t : targets) {
        // A target that is not due is not touched, so its texture keeps the earlier picture.
        if (!t->wants_draw()) continue;
        // The target's own canvas sits at layer 0 among the layers inside it.
        auto& list = by_target[t];
        // Stable, so layers with equal numbers keep the draw order they came in. A layer numbered
        // -1 lands beneath the target's own canvas, one numbered 1 above it.
        std::stable_sort(list.begin(), list.end(), [t](const Canvas& a, const Canvas& b) {
            int la = a.layer == t ? 0 : a.number, lb = b.layer == t ? 0 : b.number;
            return la < lb;
        });
        _painter.clear();
        _painter.set_batching(_batching);
        for (const Canvas& c : list) {
            // The target's own canvas is already in its pixels, hence the identity; layers inside
            // it add their own placement.
            _painter.set_canvas_transform(c.layer == t ? Transform2D() : layer_transform(*c.layer));
            _draw_items(*c.layer);
        }
        Color clear = t->transparent() ? Color::transparent() : t->clear_color();
        render_to_texture(_painter, *t->texture(), clear);
        t->mark_drawn();
        // The window may show the target's picture, which has just changed.
        target_drawn = true;
    }
    _painter.clear();
    _painter.set_batching(_batching);
    for (const Canvas& c : on_window) {
        if (c.layer) {
            _painter.set_canvas_transform(window.screen_to_pixels * layer_transform(*c.layer));
            _draw_items(*c.layer);
        } else {
            _painter.set_canvas_transform(window.main_to_pixels);
            _draw_items(root);
        }
    }
    // The tree has been recorded by now in any case; skipping saves the upload and the draw calls,
    // not the walk over the nodes.
    if (_skip_unchanged) {
        _sign_window(window, _signature);
        const bool same = !_redraw && !target_drawn && _signature == _last_signature;
        // Swapping keeps this frame's signature for the next comparison and reuses the other
        // string's memory. It happens before the early return, which is harmless there because
        // both strings are equal.
        std::swap(_signature, _last_signature);
        if (same) {
            ++_skipped;
            return false;
        }
    }
    _redraw = false;
    render_to_window(_painter, window.width, window.height, window.clear_color);
    _last_frame_calls = _frame_calls;
    ++_frames;
    return true;
}

void Renderer::render_to_window(const Painter& painter, int width, int height,
                                std::optional<Color> clear) {
    // Framebuffer 0 is the window's own; flip turns top-down canvas rows into GL's bottom-up ones.
    _render(painter, 0, width, height, true, clear);
    _last_frame_calls = _frame_calls;
}

unsigned Renderer::_framebuffer_for(const Texture& texture) {
    Texture::GpuState& gpu = texture.gpu();
    // Framebuffer names mean something only in the context that made them, so the cached one
    // counts only if the contexts match. A zero result is not taken as cached, so the next call
    // tries again.
    if (gpu.context == _device.context() && gpu.framebuffer) return gpu.framebuffer;
    unsigned fbo = _device.make_framebuffer(texture);
    texture.gpu().framebuffer = fbo;
    return fbo;
}

void Renderer::render_to_texture(const Painter& painter, const Texture& target,
                                 std::optional<Color> clear) {
    unsigned fbo = _framebuffer_for(target);
    if (!fbo) return;
    _render(painter, fbo, target.width(), target.height(), false, clear);
    // Back to the window's framebuffer, so later GL work does not land in the texture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::_render(const Painter& painter, unsigned framebuffer, int width, int height,
                       bool flip, std::optional<Color> clear) {
    if (!ok() || width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor box, so a box left on would limit the clear to part of the target.
    glDisable(GL_SCISSOR_TEST);
    if (clear) {
        // Targets hold premultiplied colour.
        glClearColor(clear->r * clear->a, clear->g * clear->a, clear->b * clear->a, clear->a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // This comes after the clear on purpose: an empty recording still has to wipe the old picture.
    if (painter.batches().empty()) return;
    glEnable(GL_BLEND);
    glBindVertexArray(_device.vertex_array());
    glBindBuffer(GL_ARRAY_BUFFER, _device.vertex_buffer());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(painter.vertices().size() * sizeof(DrawVertex)),
                 painter.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _device.index_buffer());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(painter.indices().size() * sizeof(std::uint32_t)),
                 painter.indices().data(), GL_STREAM_DRAW);
    // Forgetting what was sent makes the first batch send its uniforms in full, whatever earlier
    // passes left behind.
    _sent_material = nullptr;
    _sent_instance = nullptr;
    _sent_program = 0;
    for (const DrawBatch& b : painter.batches()) _draw_batch(painter, b, width, height, flip);
    glDisable(GL_SCISSOR_TEST);
}

// Copies the framebuffer being drawn into a texture, since GL does not define sampling a texture
// that is also the current target. It runs before each batch that reads the screen, so that batch
// sees the ones before it. Storage is reallocated only when the size changes.
void Renderer::_copy_screen(int width, int height) {
    glActiveTexture(GL_TEXTURE1);
    if (!_screen_tex) glGenTextures(1, &_screen_tex);
    glBindTexture(GL_TEXTURE_2D, _screen_tex);
    if (_screen_w != width || _screen_h != height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        _screen_w = width;
        _screen_h = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    // A sampler object bound to unit 1 would override the filter and wrap settings made below.
    glBindSampler(1, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Renderer::_draw_batch(const Painter& painter, const DrawBatch& b, int width, int height,
                           bool flip) {
    const Shader& shader = b.material ? *b.material->shader() : *Shader::default_sprite();
    unsigned program = _device.program(shader);
    if (!program) return;
    glUseProgram(program);

    // Target pixels to clip space; the window's rows run bottom-up in GL.
    const Transform2D& t = painter.canvas_transforms()[std::size_t(b.canvas)];
    // In an 800 by 600 window, flipped, pixel (0, 0) maps to clip (-1, 1) and (800, 600) to (1,
    // -1). Without the flip, row 0 maps to -1, the first row of the texture.
    float sx = 2.0f / float(width), sy = (flip ? -2.0f : 2.0f) / float(height);
    Transform2D to_clip({sx, 0}, {0, sy}, {-1.0f, flip ? 1.0f : -1.0f});
    Transform2D m = to_clip * t;
    glUniform2f(_device.uniform_location(shader, "u_clip_x"), m.x.x, m.x.y);
    glUniform2f(_device.uniform_location(shader, "u_clip_y"), m.y.x, m.y.y);
    glUniform2f(_device.uniform_location(shader, "u_clip_o"), m.origin.x, m.origin.y);

    // The copy has to precede the draw, and it uses unit 1; unit 0 is the drawn texture, and the
    // shader's own samplers start at 2.
    if (shader.reads_screen()) _copy_screen(width, height);
    const Texture& tex = b.texture ? *b.texture : *_white;
    if (!_device.bind_texture(0, tex, b.repeat)) return;
    glUniform2f(_device.uniform_location(shader, "u_texture_size"), float(tex.width()),
                float(tex.height()));

    // Every uniform of the shader: the per-sprite value, else the material's, else zero, so
    // nothing leaks from the previous batch of the same program.
    const ParamSet* inst = b.instance.get();
    const Material* mat = b.material.get();
    // A program keeps its uniform values between draws, so they are sent again only when the
    // program, material, material revision or instance set differs.
    bool resend = program != _sent_program || mat != _sent_material ||
                  (mat && mat->revision() != _sent_revision) || inst != _sent_instance;
    int unit = 2;
    for (const auto& u : shader.gpu().uniforms) {
        const ParamValue* v = inst ? inst->get(nullptr, u.name) : nullptr;
        if (!v && mat) v = mat->params().get(nullptr, u.name);
        // Samplers are handled before the resend test, because texture units are shared by all
        // programs and another batch may have rebound them.
        if (u.type == GL_SAMPLER_2D) {
            const TextureRef* tr = v ? std::get_if<TextureRef>(v) : nullptr;
            const Texture& bound = tr && *tr ? **tr : *_white;
            glUniform1i(u.location, unit);
            _device.bind_texture(unit, bound, false);
            ++unit;
            continue;
        }
        if (!resend) continue;
        // Components the value does not supply stay zero: a float given to a vec2 fills only its
        // first component.
        float f[4] = {0, 0, 0, 0};
        if (v) {
            if (auto* x = std::get_if<float>(v)) {
                f[0] = *x;
            } else if (auto* x2 = std::get_if<ParamVec2>(v)) {
                f[0] = (*x2)[0];
                f[1] = (*x2)[1];
            } else if (auto* x4 = std::get_if<ParamVec4>(v)) {
                for (int i = 0; i < 4; ++i) f[i] = (*x4)[std::size_t(i)];
            }
        }
        switch (u.type) {
            case GL_FLOAT:
                glUniform1f(u.location, f[0]);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(u.location, f[0], f[1]);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(u.location, f[0], f[1], f[2]);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(u.location, f[0], f[1], f[2], f[3]);
                break;
            case GL_INT:
            case GL_BOOL:
                // Parameters carry floats only, so integers and booleans are rounded: 2.6 is sent
                // as 3.
                glUniform1i(u.location, int(std::lround(f[0])));
                break;
            default:
                break;
        }
    }
    _sent_program = program;
    _sent_material = mat;
    _sent_revision = mat ? mat->revision() : 0;
    _sent_instance = inst;
    if (shader.reads_screen()) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _screen_tex);
    }

    // Mix multiplies the straight colour by its alpha while blending, so the target ends up
    // premultiplied: red at alpha 0.5 over blank stores 0.5 red, 0.5 alpha. The alpha factors are
    // the same in both modes.
    if (b.blend == BlendMode::Premultiplied)
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (b.clipped) {
        // The edges are rounded, not the size, so clips that share an edge meet without gap or
        // overlap: 10.4 to 20.6 becomes 10 to 21, width 11. An inverted clip gives size 0 and
        // draws nothing.
        int x0 = int(std::lround(b.clip.position.x)), y0 = int(std::lround(b.clip.position.y));
        int x1 = int(std::lround(b.clip.end().x)), y1 = int(std::lround(b.clip.end().y));
        int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
        glEnable(GL_SCISSOR_TEST);
        // GL measures the window's scissor from the bottom: rows 10 to 50 of 600 start at 600 - 50
        // = 550.
        glScissor(x0, flip ? height - y1 : y0, w, h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(b.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::uintptr_t(b.first_index) * sizeof(std::uint32_t)));
    ++_frame_calls;
    ++_total_calls;
}

Image Renderer::read_window(int width, int height) {
    if (!ok()) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Image img = _device.read_pixels(0, 0, width, height, true);
    img.unpremultiply();
    return img;
}

Image Renderer::read_texture(const Texture& texture) {
    if (!texture.gpu_only()) return texture.image();
    // A GPU-only texture has no pixels to give unless it exists in this very context; otherwise
    // the image is empty.
    if (!ok() || texture.gpu().context != _device.context() || !texture.gpu().name) return {};
    unsigned fbo = _framebuffer_for(texture);
    if (!fbo) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    Image img = _device.read_pixels(0, 0, texture.width(), texture.height(), false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    img.unpremultiply();
    return img;
}

}  // namespace pt
