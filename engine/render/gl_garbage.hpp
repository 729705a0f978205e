#pragma once

#include <cstdint>
#include <vector>

namespace pt {

// GL objects whose owners died; the device deletes them at the start of its next frame with
// its context current. Owners may die anywhere (a worker thread dropping a texture included).
void gl_garbage_texture(std::uint64_t context, unsigned name);
void gl_garbage_framebuffer(std::uint64_t context, unsigned name);
struct GlGarbage {
    std::vector<unsigned> textures;
    std::vector<unsigned> framebuffers;
};
// Takes the objects of one context; those of other (dead) contexts are forgotten.
GlGarbage gl_garbage_take(std::uint64_t context);

}  // namespace pt
