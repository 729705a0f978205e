#pragma once
// Earrings and shoulder pieces in the kinds a player names apart, dealt out by the list's order.
#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

constexpr int EARRING_KIND_COUNT = 14;
constexpr int SHOULDER_KIND_COUNT = 11;

// An earring of a kind (below EARRING_KIND_COUNT) worn at the lobe c of side s, in its `pass`
// through the kinds; returns the kind's name.
const char* earring(LayerSet& L, Pt c, int s, int kind, int pass, double k1);
// A piece of a kind (below SHOULDER_KIND_COUNT) worn on the shoulder at a; returns its name.
const char* shoulder_piece(LayerSet& L, Pt a, int s, int kind, int pass, double k1);

}  // namespace artgen::draw
