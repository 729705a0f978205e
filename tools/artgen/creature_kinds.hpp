#pragma once
// Tails and wings in the kinds a player names apart, dealt out by the list's order.
#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

// A tail growing from behind the waist; tags {"tail", kind}.
void tail(const Piece& p, LayerSet& L, Tags& t);
// One wing of a pair (or both, for a two-sided piece) on the back; tags {"wing", kind}.
void wings(const Piece& p, LayerSet& L, Tags& t);

}  // namespace artgen::draw
