// Speech bubbles and the caption box: three white layers each (fill, second tone, outline), so
// the studio's tints show exactly. The outline lies outside the fill, so a text rectangle
// inside the fill never meets it; a tail ends at the bottom centre, the bubble's anchor.
#include <cmath>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"

namespace uiart {

namespace {

using Shape = std::function<void(cairo_t*)>;

struct Style {
    std::string stem;  // file stem under the menus folder
    int w, h;
    double line;                // outline width
    std::vector<Shape> shapes;  // the body, as shapes whose union it is
    double tone_top;            // the second tone fills the body below this line
};

void fill_union(cairo_t* cr, const std::vector<Shape>& shapes) {
    for (const auto& s : shapes) {
        s(cr);
        cairo_fill(cr);
    }
}

void draw_layer(cairo_t* cr, const Style& st, const std::string& layer) {
    set(cr, pal::WHITE);
    if (layer == "c1") {
        fill_union(cr, st.shapes);
        return;
    }
    if (layer == "lineart") {
        cairo_push_group(cr);
        set(cr, pal::WHITE);
        for (const auto& s : st.shapes) {
            s(cr);
            cairo_set_line_width(cr, 2 * st.line);
            cairo_stroke(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        fill_union(cr, st.shapes);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    // The lower part of the body, under a gentle curve, kept inside the body.
    cairo_push_group(cr);
    fill_union(cr, st.shapes);
    cairo_pattern_t* body = cairo_pop_group(cr);
    cairo_move_to(cr, 0, st.tone_top + 14);
    cairo_curve_to(cr, st.w * 0.3, st.tone_top - 10, st.w * 0.7, st.tone_top - 10, st.w,
                   st.tone_top + 14);
    cairo_line_to(cr, st.w, st.h);
    cairo_line_to(cr, 0, st.h);
    cairo_close_path(cr);
    cairo_clip(cr);
    set(cr, pal::WHITE);
    cairo_mask(cr, body);
    cairo_reset_clip(cr);
    cairo_pattern_destroy(body);
}

Shape round_box(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) { rrect(cr, x, y, w, h, r); };
}

Shape disc(double cx, double cy, double r) {
    return [=](cairo_t* cr) { circle(cr, cx, cy, r); };
}

Style bubble() {
    Style s{"chatbox", 800, 340, 7, {}, 236};
    s.shapes.push_back(round_box(14, 10, 772, 252, 84));
    // A tail curving down to its tip at the bottom centre.
    s.shapes.push_back([](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 350, 240);
        cairo_curve_to(cr, 360, 280, 385, 312, 400, 334);
        cairo_curve_to(cr, 408, 302, 428, 276, 462, 240);
        cairo_close_path(cr);
    });
    return s;
}

Style think() {
    Style s{"chatbox_think", 800, 338, 7, {}, 200};
    s.shapes.push_back(round_box(36, 30, 728, 196, 80));
    // Scallops round the body make it a cloud: small along the top, where the text comes
    // close to the edge, larger at the sides and below.
    for (int i = 0; i < 6; ++i) s.shapes.push_back(disc(150 + i * 100, 44 + (i % 2) * 4, 34));
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 800 - 62 : 62;
        s.shapes.push_back(disc(x, 100, 40));
        s.shapes.push_back(disc(x, 168, 38));
    }
    for (int i = 0; i < 7; ++i) s.shapes.push_back(disc(130 + i * 90, 214 + (i % 2) * 6, 36));
    // Thought dots falling to the anchor.
    s.shapes.push_back(disc(442, 282, 15));
    s.shapes.push_back(disc(418, 308, 10));
    s.shapes.push_back(disc(400, 326, 7));
    return s;
}

Style shout() {
    Style s{"chatbox_shout", 800, 380, 7, {}, 262};
    s.shapes.push_back([](cairo_t* cr) {
        const int spikes = 18;
        cairo_new_sub_path(cr);
        for (int i = 0; i < 2 * spikes; ++i) {
            const double t = 2 * M_PI * i / (2 * spikes) + 0.09;
            const bool out = i % 2 == 0;
            const double k = out ? 1.0 + 0.03 * std::sin(i * 1.7) : 1.0;
            const double rx = out ? 392 * k : 352, ry = out ? 172 * k : 160;
            const double x = 400 + std::cos(t) * std::min(rx, 391.0);
            const double y = 186 + std::sin(t) * std::min(ry, 177.0);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    });
    s.shapes.push_back([](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 350, 320);
        cairo_line_to(cr, 400, 376);
        cairo_line_to(cr, 446, 320);
        cairo_close_path(cr);
    });
    return s;
}

Style caption() {
    Style s{"captionbox", 800, 240, 7, {}, 206};
    s.shapes.push_back(round_box(10, 10, 780, 220, 64));
    return s;
}

}  // namespace

void add_chat(std::vector<Picture>& out) {
    for (const Style& st : {bubble(), think(), shout(), caption()}) {
        for (const std::string layer : {"c1", "c2", "lineart"}) {
            out.push_back(pic(
                "Textures/mainui/uimenus/" + st.stem + "_" + layer + ".png", st.w, st.h,
                [st, layer](cairo_t* cr) { draw_layer(cr, st, layer); }, Store::GreyAlpha));
        }
    }
}

}  // namespace uiart
