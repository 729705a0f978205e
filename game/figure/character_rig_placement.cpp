// Body anchor and item transforms: where each instance sits. The figure's build calls these at
// fixed places; until item placement lands, instances keep their template's home.
#include "game/figure/character_rig.hpp"

namespace pt {

Transform2D CharacterRig::_body_anchor_from(const Json& items) {
    (void)items;
    return Transform2D::identity();
}

void CharacterRig::_seat_item_node(Node2D* node, const Json& item, const Node2D* tmpl,
                                   Vector2 seat) {
    (void)node, (void)item, (void)tmpl, (void)seat;
}

void CharacterRig::_apply_body_anchor() {}

}  // namespace pt
