#pragma once

#include "engine/core/transform2d.hpp"
#include "engine/resources/json.hpp"

#include <string_view>

namespace pt {

class Node2D;

// A layer offset of an imported piece: {"x", "y", "sx", "sy", "rot", "skew"}, rotation in
// degrees and skew in radians. Missing, wrong-typed or non-finite values take their defaults
// (0, and 1 for the scales).
Transform2D offset_transform(const Json& offset);
// The offset read back from a transform: the node decomposition, rotation in degrees.
Json offset_from_transform(const Transform2D& t);
// The offset moved into worn space: bake x offset, decomposed.
Json bake_offset(const Json& offset, const Transform2D& bake);
// Every offset of the map baked; a map that is not an object gives an empty one.
Json bake_offsets(const Json& offsets, const Transform2D& bake);

// The map from the figure's own space (where the workbench's live preview hangs) into the
// space of a worn piece of `base_type`: inverse(template's own transform) x inverse(live
// chain of the template's parent). The identity without a figure, a template, or a 2D
// parent of the template.
Transform2D import_worn_bake(const Node2D* figure, std::string_view base_type);

}  // namespace pt
