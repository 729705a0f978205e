#pragma once

// Small ornaments that several accessory families trim their pieces with.
#include <string>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

// A band across a shape between two heights, in the second colour, edged in the line art.
void band_within(LayerSet& L, const PathFn& clip, double y0, double y1,
                 const std::string& layer = "c2");

// A flat oval at c (a knot, a stud, a bead), outlined with a line of width w.
void flat_ellipse(LayerSet& L, Pt c, double rx, double ry, const std::string& layer, double w);

// A small flower of round petals.
void bloom(LayerSet& L, Pt c, double r, int petals, const std::string& layer = "c1");

// A leaf pointed at both ends from a to b, its midrib drawn.
void leaf(LayerSet& L, Pt a, Pt b, double w, const std::string& layer = "c2");

// A feather from its quill at a toward b, its vane notched.
void feather(LayerSet& L, Pt a, Pt b, double w);

// The trim an entry wears on a band or a brim at c, chosen by its turn within its kind; the
// first turn wears none. Returns its name ("" for none).
const char* trim(LayerSet& L, Pt c, int v, double size, int side);

// A ribbon tied in a bow at c: two tails hanging len below the knot behind two loops of half
// span w, and the knot of radius `knot` over them.
void ribbon_bow(LayerSet& L, Pt c, double w, double len, double knot);

// Diagonal stripes of the third colour inside a shape.
void diagonal_stripes(LayerSet& L, const PathFn& clip, double step = 30);

}  // namespace artgen::draw
