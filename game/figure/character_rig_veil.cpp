// Which pieces of the figure still wait for background art, and the loading veil around a
// fresh build.
#include "game/figure/character_rig.hpp"

namespace pt {

void CharacterRig::_reset_veil() {
    _loading_slots.clear();
    _fresh_hide = false;
    _veiled = false;
    Color c = modulate();
    c.a = 1.0f;
    set_modulate(c);
}

void CharacterRig::begin_fresh_build() {
    _fresh_hide = true;
}

void CharacterRig::slot_load_started(Node* piece) {
    if (!piece) return;
    _loading_slots[piece] = piece->life_token();
}

void CharacterRig::slot_load_finished(Node* piece) {
    _loading_slots.erase(piece);
}

bool CharacterRig::loads_pending() {
    _forget_departed_pieces();
    return !_loading_slots.empty();
}

void CharacterRig::_forget_departed_pieces() {
    // A piece freed or taken out of the figure while loading never reports its finish.
    std::erase_if(_loading_slots, [this](const auto& entry) {
        return entry.second.expired() || entry.first->is_queued_for_deletion() ||
               !is_ancestor_of(entry.first);
    });
}

void CharacterRig::_veil_check_after_build() {
    _forget_departed_pieces();
    if (_fresh_hide && _loading_slots.empty()) _fresh_hide = false;
}

void CharacterRig::on_exit_tree() {}

}  // namespace pt
