#pragma once

#include "tools/artgen/pieces.hpp"

// Drawing functions by family; each draws one piece in its place on the canvas.
namespace artgen::draw {

using Tags = std::vector<std::string>;

// body.cpp
void head(const Piece& p, LayerSet& L, Tags& t);
void torso(const Piece& p, LayerSet& L, Tags& t);
void torso_overlay(const std::string& which, int n, LayerSet& L);
void upper_arm(const Piece& p, LayerSet& L, Tags& t);
void forearm(const Piece& p, LayerSet& L, Tags& t);
void hand(const Piece& p, LayerSet& L, Tags& t);
void thigh(const Piece& p, LayerSet& L, Tags& t);
void foot(const Piece& p, LayerSet& L, Tags& t);
void ear(const Piece& p, LayerSet& L, Tags& t);
// The outline of hand type `type` on a side, as a path (shared by gloves); `grow` pads it.
void hand_path(cairo_t* cr, int type, int side, double grow);
Pt wrist(int side);
Pt elbow(int side);
Pt shoulder(int side);
Pt hip(int side);
Pt knee(int side);
Pt ankle(int side);
PathFn torso_path(int n, double grow, bool chest);
PathFn limb_path(Pt a, Pt b, double ra, double rb);
PathFn foot_path(int side, double grow);

// face.cpp (eyes, face accessories), makeup.cpp, eyebrow.cpp, eye_parts.cpp, nose.cpp,
// mouth.cpp, blush.cpp, emotes.cpp
void eyeshape(const Piece& p, LayerSet& L, Tags& t);
void iris(const Piece& p, LayerSet& L, Tags& t);
void pupil(const Piece& p, LayerSet& L, Tags& t);
void highlight(const Piece& p, LayerSet& L, Tags& t);
void eyebrow(const Piece& p, LayerSet& L, Tags& t);
void nose(const Piece& p, LayerSet& L, Tags& t);
void mouth(const Piece& p, LayerSet& L, Tags& t);
void makeup(const Piece& p, LayerSet& L, Tags& t);
void blush(const Piece& p, LayerSet& L, Tags& t);
void emotes(const Piece& p, LayerSet& L, Tags& t);
void face_accessory(const Piece& p, LayerSet& L, Tags& t);
PathFn head_path(int n, double grow);
Pt eye_centre(int side);  // the middle of an eye on a side

// hair.cpp
void hair(const Piece& p, LayerSet& L, Tags& t);

// wear.cpp
// The style of a garment piece, lit from `light`; on a side of the body, lit from above the
// body's middle, so its outer rim is the shaded one.
PartStyle cloth(Pt light = {8, -8});
PartStyle cloth(int side);
// A straight band across a segment from a to b (cuffs, hems), half-width r.
void band(LayerSet& L, Pt a, Pt b, double r, const std::string& layer);
// Horizontal stripes on c3 from y0 to y1 inside a shape.
void stripes_in(LayerSet& L, const PathFn& clip, double y0, double y1, double step);
void shirt(const Piece& p, LayerSet& L, Tags& t);
void jacket(const Piece& p, LayerSet& L, Tags& t);
void sleeve_upper(const Piece& p, LayerSet& L, Tags& t);
void sleeve_lower(const Piece& p, LayerSet& L, Tags& t);
void pants_belt(const Piece& p, LayerSet& L, Tags& t);
void pants_upper(const Piece& p, LayerSet& L, Tags& t);
void pants_lower(const Piece& p, LayerSet& L, Tags& t);
void sock_upper(const Piece& p, LayerSet& L, Tags& t);
void sock_lower(const Piece& p, LayerSet& L, Tags& t);
void shoe(const Piece& p, LayerSet& L, Tags& t);
void glove_hand(const Piece& p, LayerSet& L, Tags& t);
void glove_arm(const Piece& p, LayerSet& L, Tags& t);
void glove_shoulder(const Piece& p, LayerSet& L, Tags& t);
void skirt(const Piece& p, LayerSet& L, Tags& t);
void belt(const Piece& p, LayerSet& L, Tags& t);

// extras.cpp (accessories, capes, wings, tails, props, effects)
void extra(const Piece& p, LayerSet& L, Tags& t);
// head_accessory.cpp, neck_accessory.cpp
void head_accessory(const Piece& p, LayerSet& L, Tags& t);
void neck_accessory(const Piece& p, LayerSet& L, Tags& t);
// torso_kinds.cpp
void torso_accessory(const Piece& p, LayerSet& L, Tags& t);
// pants_kinds.cpp (with the pants pieces above): the kinds a pair of trousers deals from
KindGroup pants_kind_group(int n);
// hand_accessory.cpp
void hand_accessory(const Piece& p, LayerSet& L, Tags& t);
// skin_accessory.cpp: a mark at c, where the piece's mount puts it
void skin_accessory(const Piece& p, Pt c, LayerSet& L, Tags& t);
// props.cpp
void props(const Piece& p, LayerSet& L, Tags& t);
// mobility.cpp
void chair(const Piece& p, LayerSet& L, Tags& t);
void wheel(const Piece& p, LayerSet& L, Tags& t);
void aid(const Piece& p, LayerSet& L, Tags& t);
void body_mod(const Piece& p, LayerSet& L, Tags& t);
// Plain shaded part on a layer, and a flat one without shade.
PartStyle plain(const std::string& fill = "c1");
PartStyle flat(const std::string& fill, double w = 3.5);

}  // namespace artgen::draw
