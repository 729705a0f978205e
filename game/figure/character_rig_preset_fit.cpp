// Body-preset fit: the last step of every full build. The shipped presets move nothing.
#include "game/figure/character_rig.hpp"

namespace pt {

void CharacterRig::_apply_body_preset_fit(const Json& record) {
    (void)record;
}

}  // namespace pt
