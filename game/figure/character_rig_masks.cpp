// Eye and clip masks: the stale flags the pieces raise, and the per-frame mask step.
#include "game/figure/character_rig.hpp"

namespace pt {

void CharacterRig::invalidate_eyes() {
    _eye_dirty = true;
}

void CharacterRig::invalidate_clips() {
    _clip_dirty = true;
}

void CharacterRig::_ensure_eye_mats() {}

void CharacterRig::_refresh_eyes_now() {}

void CharacterRig::_live_node_cache_clear() {
    _live_node_cache.clear();
}

void CharacterRig::on_late_process(double delta) {
    _forget_departed_pieces();
    _mask_step(delta);
}

void CharacterRig::_mask_step(double delta) {
    (void)delta;
}

}  // namespace pt
