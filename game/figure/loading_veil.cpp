// Which pieces of the figure still wait for background art, and the loading veil: a figure
// armed before a fresh build turns transparent and holds one count of the busy spinner from
// its first background load until its last piece has its art, or for 3.0 s at most.
#include "engine/core/scene_tree.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"

namespace pt {

namespace {

constexpr double VEIL_CAP_SECONDS = 3.0;

void set_alpha(Node2D& node, float a) {
    Color c = node.modulate();
    c.a = a;
    node.set_modulate(c);
}

}  // namespace

void CharacterRig::_reset_veil() {
    _loading_slots.clear();
    _fresh_hide = false;
    _veiled = false;
    _veil_busy = nullptr;
    set_alpha(*this, 1.0f);
}

void CharacterRig::begin_fresh_build() {
    _fresh_hide = true;
}

void CharacterRig::slot_load_started(Node* piece) {
    if (!piece) return;
    _loading_slots[piece] = piece->life_token();
    if (!_fresh_hide || _veiled) return;
    _veiled = true;
    const std::uint64_t generation = ++_veil_generation;
    set_alpha(*this, 0.0f);
    _veil_busy = FigureServices::get().busy;
    if (_veil_busy) _veil_busy->show_loading();
    if (SceneTree* t = tree()) {
        t->create_timer(
            VEIL_CAP_SECONDS,
            [this, generation] {
                if (generation == _veil_generation) _unveil();
            },
            this);
    }
}

void CharacterRig::slot_load_finished(Node* piece) {
    _loading_slots.erase(piece);
    if (_loading_slots.empty() && _veiled) _unveil();
}

bool CharacterRig::loads_pending() {
    _forget_departed_pieces();
    return !_loading_slots.empty();
}

void CharacterRig::_unveil() {
    if (!_veiled) return;
    _veiled = false;
    _fresh_hide = false;
    // The colour channels stay as the whole-figure tint set them.
    set_alpha(*this, 1.0f);
    if (_veil_busy) _veil_busy->hide_loading();
    _veil_busy = nullptr;
}

void CharacterRig::_forget_departed_pieces() {
    // A piece freed or taken out of the figure while loading never reports its finish; with
    // the last of them gone there is nothing left to wait for.
    const std::size_t dropped = std::erase_if(_loading_slots, [this](const auto& entry) {
        return entry.second.expired() || entry.first->is_queued_for_deletion() ||
               !is_ancestor_of(entry.first);
    });
    if (dropped > 0 && _loading_slots.empty() && _veiled) _unveil();
}

void CharacterRig::_veil_check_after_build() {
    _forget_departed_pieces();
    if (_fresh_hide && _loading_slots.empty()) _fresh_hide = false;
}

void CharacterRig::on_exit_tree() {
    // The spinner never stays up for a figure that is gone; the alpha and the arming stay.
    if (!_veiled) return;
    _veiled = false;
    if (_veil_busy) _veil_busy->hide_loading();
    _veil_busy = nullptr;
}

}  // namespace pt
