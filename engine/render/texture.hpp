#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/image.hpp"

namespace pt {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

// A picture the renderer can draw. Keeps its pixels on the CPU and uploads them on the first
// draw, so logic code and tests can make and inspect textures with no GL context. The id is
// unique for the whole run: it is never handed out twice, so it is safe as a cache key.
class Texture {
public:
    // From an image (copied into the texture); an empty image gives an empty texture.
    static TextureRef create(Image image);
    // A texture that lives only on the GPU (a render target's picture); pixels come from a
    // read-back.
    static TextureRef create_gpu_only(int width, int height);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::uint64_t id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    bool gpu_only() const { return _gpu_only; }

    // The CPU copy; empty for GPU-only textures.
    const Image& image() const { return _image; }
    // Replaces the pixels; the GPU copy is refreshed on the next draw.
    void set_image(Image image);
    // Bumped by every change of pixels.
    std::uint64_t revision() const { return _revision; }

    // The largest width or height the GL device takes; 0 until a device has started.
    static int max_size();

    // Renderer side: the GL name valid in the current context, and what it holds.
    struct GpuState {
        unsigned name = 0;
        std::uint64_t context = 0;   // device generation the name belongs to
        std::uint64_t revision = 0;  // pixels uploaded
        unsigned framebuffer = 0;    // when drawn into as a render target
        bool failed = false;         // too large for the GPU (warned once)
    };
    GpuState& gpu() const { return _gpu; }

private:
    Texture() = default;
    friend class GlDevice;
    static void set_max_size(int size);

    std::uint64_t _id = 0;
    int _width = 0;
    int _height = 0;
    bool _gpu_only = false;
    Image _image;
    std::uint64_t _revision = 1;
    mutable GpuState _gpu;
};

}  // namespace pt
