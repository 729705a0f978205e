// Colour art: plain cells to tint, and the saturation/value square of the picker.
#include <cmath>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"

namespace uiart {

namespace {

constexpr int SQUARE = 256;

// Saturation rises to the right and value falls downward. Tinted by the pure hue H and laid
// over white, a pixel of grey g and cover a shows a*g*H + (1 - a); that is v*(1 - s) + v*s*H,
// the colour of (hue, s, v), when a = 1 - v(1 - s) and g = v*s / a.
void sv_square(std::vector<uint8_t>& rgba, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const double v = 1.0 - (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            const double s = (x + 0.5) / w;
            const double a = 1.0 - v * (1.0 - s);
            const double g = a > 0 ? v * s / a : 0.0;
            uint8_t* o = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            const auto q = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0, 1.0) * 255));
            o[0] = o[1] = o[2] = q;
            o[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
}

void colour_cell(cairo_t* cr) {
    rrect(cr, 2, 2, 92, 92, 22);
    fill(cr, grey_col(0.72));
    rrect(cr, 6, 6, 84, 84, 18);
    fill(cr, grey_col(1.0));
}

}  // namespace

void add_colour(std::vector<Picture>& out) {
    out.push_back(pic(
        "Textures/mainui/whitebox.png", 64, 64,
        [](cairo_t* cr) {
            set(cr, pal::WHITE);
            cairo_paint(cr);
        },
        Store::Grey));
    out.push_back(
        pic("Textures/mainui/colourmenu/colourcell.png", 96, 96, colour_cell, Store::GreyAlpha));
    Picture sq;
    sq.path = "Textures/mainui/colourmenu/svsquare.png";
    sq.w = sq.h = SQUARE;
    sq.store = Store::GreyAlpha;
    sq.pixels = sv_square;
    out.push_back(sq);
}

}  // namespace uiart
