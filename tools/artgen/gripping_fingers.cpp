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
    // Each finger is a hole with an outline: the wearer's own hand shows through it, so the
    // fingers take the skin colour, and on its own the piece still shows the grip.
    auto finger = [&](Pt a, Pt b, double ra, double rb) {
        const PathFn path = [=](cairo_t* cr) { capsule(cr, a, b, ra, rb); };
        clear_inside(L, path);
        stroke_on(L, "lineart", path, 3.2);
    };
    for (int i = 0; i < 4; ++i) {
        const double u = -12 + i * 7.6;
        finger(at(u, 36), at(u * 1.1 + 3, 52 - std::abs(i - 1.2) * 3), 5.3, 4.8);
    }
    finger(at(13, 20), at(22, 34), 6, 5.4);
}

}  // namespace artgen::draw
