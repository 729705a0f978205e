#pragma once

#include <cstdint>

#include "engine/resources/json.hpp"

namespace pt {

// A content hash of an item record (every key and value, nested lists and maps included, the
// order of keys in a map not counted) combined with the character's chest flag. Equal content
// gives an equal signature; any changed key, value or flag changes it.
std::int64_t item_signature(const Json& item, bool chest_flag);

}  // namespace pt
