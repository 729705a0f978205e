#pragma once

#include "tools/artgen/canvas.hpp"

namespace artgen::draw {

// The relaxed hand's thumb and fingers closed over what it holds, on their own colour layer.
// The held thing is drawn whole behind them, so it reads unbroken on its own; worn with that
// hand they lie over the hand's own fingers.
void gripping_fingers(LayerSet& L, int side);

}  // namespace artgen::draw
