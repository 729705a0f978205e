#pragma once

#include <cstddef>
#include <string_view>

#include "engine/render/material.hpp"

namespace pt {

// The pattern-overlay materials shared by every drawn piece: one per pattern id and colour,
// at most 64 kept, the oldest dropped first. A dropped material stays in use on the sprites
// that hold it; asking for its key again makes a new one.
class PatternMaterials {
public:
    static constexpr std::size_t MAX = 64;

    // Nothing (and nothing cached) when the pattern picture "sprites/patterns/<pid>.png" or
    // the shader is missing.
    static MaterialRef get(std::string_view pid, std::string_view col);
    static std::size_t size();
    static void clear();
};

}  // namespace pt
