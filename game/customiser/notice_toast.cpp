/*
 * Shows one short message as a label that fades in, holds, fades out and hides itself. The static
 * entry point finds or makes the label under a host, then hands the text to the method that
 * restarts the fade. The running tween sequence is kept as a member so that the next message can
 * stop it.
 */
#include "game/customiser/notice_toast.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

namespace pt {

NoticeToast::NoticeToast() : Label("NoticeToast") {
    set_mouse_filter(MouseFilter::Ignore);
    halign = HAlign::Center;
    valign = VAlign::Center;
    autowrap = true;
    set_font_size(26);
    text_colour = Color::white();
    outline = 8;
    outline_colour = Color{0.13f, 0.15f, 0.3f, 1.0f};
    hide();
}

void NoticeToast::show_notice(const std::string& msg) {
    set_bounds((1920 - 760) / 2.0f, 860, 760, 120);
    set_text(msg);
    show();
    Color c = modulate();
    c.a = 0;
    set_modulate(c);
    // The old sequence ends in a hide, which would cut the new message short if it kept running.
    if (_sequence) _sequence->kill();
    if (!tree()) return;
    auto alpha_get = [this] { return modulate().a; };
    auto alpha_set = [this](float a) {
        Color m = modulate();
        m.a = a;
        set_modulate(m);
    };
    _sequence = tree()->create_tween(this);
    _sequence->tween_property<float>(alpha_get, alpha_set, 1.0f, FADE_IN)
        .tween_interval(HOLD)
        .tween_property<float>(alpha_get, alpha_set, 0.0f, FADE_OUT)
        .tween_callback([this] { hide(); });
}

NoticeToast* NoticeToast::notice(Node* host, const std::string& msg) {
    if (!host) return nullptr;
    // The constructor gives this same name, which is how a later call finds the first toast again.
    auto* toast = dynamic_cast<NoticeToast*>(host->find_child("NoticeToast"));
    if (!toast) toast = host->make<NoticeToast>();
    toast->show_notice(msg);
    return toast;
}

}  // namespace pt
