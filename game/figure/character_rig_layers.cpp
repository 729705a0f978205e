// Layer numbers stamped on instances. Until stamping lands, an instance draws at its
// template's own draw layer, which it copied.
#include "game/figure/character_rig.hpp"

namespace pt {

void CharacterRig::restamp_z(const Json& items, const NodeMap& nodes) {
    (void)items, (void)nodes;
}

}  // namespace pt
