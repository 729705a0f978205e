#pragma once

#include "tools/artgen/canvas.hpp"

namespace artgen::draw {

// The relaxed hand's thumb and fingers closed over what it holds, as outlined holes: worn with
// that hand the hand's own fingers show through them; on its own the held thing reads unbroken
// with the grip drawn over it.
void gripping_fingers(LayerSet& L, int side);

}  // namespace artgen::draw
