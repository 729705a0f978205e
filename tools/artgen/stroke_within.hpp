#pragma once

#include "tools/artgen/draw_util.hpp"

namespace artgen {

// Stroked lines on one layer, kept inside a clip shape (scales, grilles, waffle marks).
inline void stroke_within(LayerSet& L, const std::string& layer, const PathFn& clip,
                          const PathFn& path, double width, double g = LINE, double alpha = 1.0) {
    stroke_on(
        L, layer,
        [&](cairo_t* cr) {
            clip(cr);
            cairo_clip(cr);
            cairo_new_path(cr);
            path(cr);
        },
        width, g, alpha);
}

}  // namespace artgen
