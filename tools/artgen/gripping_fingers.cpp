#include "tools/artgen/gripping_fingers.hpp"

#include <cmath>

#include "tools/artgen/draw_util.hpp"
#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

void gripping_fingers(LayerSet& L, int side) {
    // The hand's own frame: origin at the wrist, d down the forearm, n toward the body's middle.
    const Pt w = wrist(side), e = elbow(side);
    const double len = std::hypot(w.x - e.x, w.y - e.y);
    const Pt d{(w.x - e.x) / len, (w.y - e.y) / len};
    Pt n{-d.y, d.x};
    if ((n.x > 0) != (side < 0)) n = n * -1.0;
    auto at = [&](double u, double v) { return w + n * u + d * v; };
    PartStyle st = plain("c4");
    st.shade_layer = "c4";
    // A faint, narrow rim: a deep one makes pale fingers read as a glove.
    st.shade = 0.95;
    st.light = {side * -2.0, -2.5};
    st.line_w = 3.2;
    for (int i = 0; i < 4; ++i) {
        const double u = -12 + i * 7.6;
        const Pt a = at(u, 36), b = at(u * 1.1 + 3, 52 - std::abs(i - 1.2) * 3);
        part(
            L, [=](cairo_t* cr) { capsule(cr, a, b, 5.3, 4.8); }, st);
    }
    const Pt a = at(13, 20), b = at(22, 34);
    part(
        L, [=](cairo_t* cr) { capsule(cr, a, b, 6, 5.4); }, st);
}

}  // namespace artgen::draw
