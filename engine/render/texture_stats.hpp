#pragma once

#include <cstdint>

namespace pt {

// What the textures alive now hold, for long-play measurements: how many, and their pixels
// (a CPU copy and a GPU copy each of four bytes a pixel, GPU-only ones the second only).
struct TextureStats {
    std::int64_t live = 0;
    std::int64_t pixels = 0;
};

TextureStats texture_stats();

}  // namespace pt
