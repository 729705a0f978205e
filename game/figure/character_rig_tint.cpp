// Skin colours over the skin pieces and the whole-figure tint.
#include "game/figure/character_rig.hpp"

namespace pt {

void CharacterRig::_apply_skin_tint(const Json& record) {
    (void)record;
}

void CharacterRig::_apply_character_tint(const Json& record) {
    (void)record;
}

}  // namespace pt
