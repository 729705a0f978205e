#pragma once

namespace pt {

enum class Ease { Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, CubicOut, BackOut };

// Eased progress for t in 0..1 (t is clamped). Every curve gives 0 at 0 and 1 at 1; BackOut
// overshoots past 1 on the way.
double ease(Ease curve, double t);

}  // namespace pt
