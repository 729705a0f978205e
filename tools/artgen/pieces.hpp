#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"
#include "tools/artgen/draw_util.hpp"

namespace artgen {

// Joints and anchors of the figure on the art canvas; they are the rig's template pivots
// (checked against data/figure_rig.json at start).
namespace body {
constexpr Pt CENTRE{560, 590};
constexpr Pt TORSO{560, 640}, NECK{560, 505}, HEAD_C{560, 330};
constexpr Pt SH_R{488, 548}, SH_L{632, 548}, EL_R{470, 652}, EL_L{650, 652};
constexpr Pt WR_R{462, 752}, WR_L{658, 752}, HIP_R{522, 740}, HIP_L{598, 740};
constexpr Pt KN_R{518, 872}, KN_L{602, 872}, AN_R{516, 1010}, AN_L{604, 1010};
constexpr Pt EYE_R{487, 372}, EYE_L{633, 372}, BROW_R{487, 298}, BROW_L{633, 298};
constexpr Pt NOSE{560, 426}, MOUTH{560, 458}, EAR_R{382, 392}, EAR_L{738, 392};
constexpr Pt LOBE_R{366, 440}, LOBE_L{754, 440}, HAT{560, 175}, FACE{560, 400};
constexpr Pt WAIST{560, 742}, NECKLINE{560, 522}, BACK{560, 600}, CHEST{560, 610};
constexpr Pt CHAIR{560, 800}, WHEEL{560, 930};
}  // namespace body

// One set of layer files to draw: an art prefix, an optional piece infix, and what it shows.
struct Piece {
    std::string kind;    // drawing kind (a piece type name or a garment piece name)
    int number = 0;      // record / art number
    int side = 0;        // -1 right side of the body (viewer's left), +1 left side, 0 centre
    int variant = 0;     // hand type of a glove hand piece, 0 for "_hand"
    bool chest = false;  // chest variant of a shirt or jacket
    std::string stem;    // art stem, for per-stem variety
    // The entry's place among the numbers of its family, in the order of the family's first
    // list (-1 when not planned): families with many kinds deal them out by it, so neighbours
    // in a list differ and no kind comes round more than a few times.
    int style = -1;
};

// The entry's place among its family's kinds (Piece::style); every catalogue record has one,
// and a piece without one stops the run.
int planned(const Piece& p);

// A family whose kinds are dealt by colouring its numbers over every list holding them, so that
// neighbours differ in each list's order and not only in the leading one: the group of kinds a
// number deals from and how many kinds that group has; no kinds for a family dealt by place.
struct KindGroup {
    int group = 0;
    int kinds = 0;
};
KindGroup coloured_kinds(const std::string& family, int number);

// Draws the piece's layers; adds a few honest words about it to `tags`.
void draw_piece(const Piece& p, LayerSet& L, std::vector<std::string>& tags);

// Garment variety that decides which piece files exist.
bool pants_have_lower_legs(int n);
bool sleeves_have_lower(int n);
bool socks_have_upper(int n);
int glove_length(int n);  // 0 hand only, 1 with forearm, 2 with forearm and shoulder

// Layers an emotive eye design draws (exactly its draw order's layers).
const std::vector<std::string>* emotive_layers(int n);
bool top_layer_eye(int n);

}  // namespace artgen
