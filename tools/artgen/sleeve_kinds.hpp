#pragma once

#include "tools/artgen/drawers.hpp"

// Sleeves and gloves by kind: every family of sleeve pieces and the gloves deal out the kinds of
// these tables by the entry's place in its family.
namespace artgen::draw {

// A band on c3 sewn on along i0-i1, its far edge from o1 back to o0 in scallops bulging by
// `bulge`, outlined `w` wide: a frill, a lace edge or a ruffle tier.
void scalloped_band(LayerSet& L, Pt i0, Pt i1, Pt o0, Pt o1, Pt bulge, int waves, double w);

// Which family a sleeve piece belongs to, by its stem: the sets of upper and lower halves, the
// lone upper sleeves or the lone lower sleeves.
enum class SleeveFamily { set, upper, lower };
SleeveFamily sleeve_family(const Piece& p);

// The kind a sleeve piece is dealt (its search word).
const char* sleeve_kind_name(const Piece& p);

// Draws an upper (shoulder to elbow) or lower (elbow to wrist) sleeve piece of its kind.
void sleeve_of_kind(const Piece& p, bool upper, LayerSet& L, Tags& t);

// A kind of glove: what its hand, its cuff and its long part look like.
struct GloveKind {
    const char* name;
    int hand;     // 0 full fingers, 1 fingerless, 2 mitten, 3 boxing wrap, 4 paw
    int cuff;     // 0 band, 1 frill, 2 fur, 3 flared gauntlet, 4 ribbed, 5 rolled, 6 lace, 7 strap
    int surface;  // 0 none, 1 knuckle plates, 2 studs, 3 lace holes, 4 shine, 5 cable knit,
                  // 6 stripes, 7 driving holes, 8 stitched back, 9 wrap bands, 10 pads
};
const GloveKind& glove_kind(const Piece& p);
int glove_pass(const Piece& p);

}  // namespace artgen::draw
