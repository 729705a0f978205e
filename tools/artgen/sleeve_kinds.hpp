#pragma once

#include "tools/artgen/drawers.hpp"

// Sleeves by kind: every family of sleeve pieces deals out the kinds of this table by the
// entry's place in its family.
namespace artgen::draw {

// Which family a sleeve piece belongs to, by its stem: the sets of upper and lower halves, the
// lone upper sleeves or the lone lower sleeves.
enum class SleeveFamily { set, upper, lower };
SleeveFamily sleeve_family(const Piece& p);

// The kind a sleeve piece is dealt (its search word).
const char* sleeve_kind_name(const Piece& p);

// Draws an upper (shoulder to elbow) or lower (elbow to wrist) sleeve piece of its kind.
void sleeve_of_kind(const Piece& p, bool upper, LayerSet& L, Tags& t);

}  // namespace artgen::draw
