// Linked groups: the link popup, the break-link confirmation and every card's link colour.
#include <algorithm>
#include <climits>

#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/customiser_parts.hpp"
#include "game/customiser/link_groups.hpp"
#include "game/customiser/menu_ui.hpp"

namespace pt {

namespace {

// Lets the user link cards into a group or break a group up. A card's request stores its uid in
// active_linking_uid and opens one of two popups, depending on whether the record already has a
// group for it. The confirm handlers read that uid back, take an undo snapshot, change the record,
// save the slot and recolour the cards. Card colours are derived from the record each time, so the
// record must change before they are refreshed.
constexpr Color CANDIDATE_DIM{0.7f, 0.7f, 0.7f, 1.0f};

// Does nothing for a null or non-Control node. When showing, it also moves the popup to the end of
// its parent's children, so it comes after its siblings.
void show_popup(Node* node, bool on) {
    if (auto* c = dynamic_cast<Control*>(node)) {
        c->set_shown(on);
        if (on && c->parent()) c->parent()->move_child(c, INT_MAX);
    }
}

}  // namespace

void MenuUI::_wire_link_popups() {
    _wiring.connect_node(find_child("ConfirmLinkBtn"), &BaseButton::pressed, "link/confirm", *this,
                         [this] { _on_confirm_link_pressed(); });
    _wiring.connect_node(find_child("CancelLinkBtn"), &BaseButton::pressed, "link/cancel", *this,
                         [this] { show_popup(get_node("LinkPopup"), false); });
    _wiring.connect_node(find_child("YesUnlinkBtn"), &BaseButton::pressed, "link/yes", *this,
                         [this] { _on_unlink_confirmed(); });
    _wiring.connect_node(find_child("NoUnlinkBtn"), &BaseButton::pressed, "link/no", *this,
                         [this] { show_popup(get_node("DeleteLink"), false); });
}

// The uid must be stored before either popup opens, since the list leaves it out and both confirm
// handlers act on it.
void MenuUI::_on_box_link_requested(const std::string& box_uid) {
    active_linking_uid = box_uid;
    // An empty result means the card is in no group; otherwise the request is taken as a wish to
    // break the link.
    auto group = LinkGroups::members_of(_record(), box_uid);
    if (!group.empty()) {
        _fill_break_link_preview(group);
        show_popup(get_node("DeleteLink"), true);
    } else {
        _open_link_popup();
    }
}

void MenuUI::_open_link_popup() {
    Node* popup = get_node("LinkPopup");
    Node* list = popup ? popup->get_node("NinePatchRect/LinkList/OptionsList") : nullptr;
    if (list) {
        while (list->child_count()) list->child(0)->queue_free();
        for (auto* card : cards()) {
            // Only cards of the open sub-category are offered, without the requesting card itself
            // and without cards that have no uid.
            const std::string uid = card->card_unique_id();
            if (card->card_sub_category() != current_sub_category || uid.empty() ||
                uid == active_linking_uid)
                continue;
            auto made = CustomiserParts::make(_services, LINK_ITEM_SCENE);
            Node* item = made ? list->add_child(std::move(made)) : nullptr;
            if (!item) continue;
            // The uid travels on the item itself; _on_confirm_link_pressed reads it back under the
            // same key.
            item->set_key("box_uid", uid);
            std::string text = LinkGroups::candidate_label(uid);
            auto* label = dynamic_cast<Label*>(item->find_child("NameLabel"));
            // A candidate already in another group can still be picked; the suffix and the group's
            // colour only mark it.
            if (auto at = LinkGroups::group_of(_record(), uid)) {
                text += " (linked)";
                if (label) label->text_colour = LinkGroups::colour_at(*at);
            }
            if (label) label->set_text(text);
            if (auto* button = dynamic_cast<BaseButton*>(item)) {
                button->toggle_mode = true;
                // The starting state is set before the handler is connected, so pressed state and
                // dimming agree from the start and only later toggles change the tint.
                button->set_pressed(false, true);
                button->set_modulate(CANDIDATE_DIM);
                button->toggled.connect(this, [button](bool on) {
                    button->set_modulate(on ? Color::white() : CANDIDATE_DIM);
                });
            }
        }
    }
    // Shown even when no candidate was found; the list is then empty.
    show_popup(popup, true);
}

void MenuUI::_on_confirm_link_pressed() {
    Node* popup = get_node("LinkPopup");
    Node* list = popup ? popup->get_node("NinePatchRect/LinkList/OptionsList") : nullptr;
    // The requesting card comes first, followed by the pressed items in list order. With "a"
    // active and "b" and "c" pressed, the group is {a, b, c}.
    std::vector<std::string> group{active_linking_uid};
    if (list)
        for (const auto& child : list->children())
            if (auto* b = dynamic_cast<BaseButton*>(child.get());
                b && b->is_pressed() && !child->is_queued_for_deletion())
                if (const auto* id = child->key_as<std::string>("box_uid")) group.push_back(*id);
    // A size of 1 means nothing was picked, so no undo step is taken and no save is made.
    if (group.size() > 1) {
        // The snapshot must come before make_group changes the record, or undo would bring back
        // the linked state.
        _save_history_state();
        LinkGroups::make_group(_record(), group);
        game->save_current_slot();
        _update_all_link_colors();
    }
    show_popup(popup, false);
}

// Fills a row with one inert chip per preview name. The row is built on first use and reused
// afterwards, so only its chips are replaced.
void MenuUI::_fill_break_link_preview(const std::vector<std::string>& group) {
    Node* popup = get_node("DeleteLink");
    if (!popup) return;
    auto* row = dynamic_cast<HBox*>(popup->get_node("BreakList"));
    if (!row) {
        row = popup->make<HBox>("BreakList");
        row->alignment = SizeFlags::Align::Center;
        row->separation = 14;
        row->set_mouse_filter(MouseFilter::Ignore);
        row->set_bounds(BREAK_LIST_RECT[0], BREAK_LIST_RECT[1], BREAK_LIST_RECT[2],
                        BREAK_LIST_RECT[3]);
    }
    while (row->child_count()) row->child(0)->queue_free();
    std::vector<std::string> names;
    for (const auto& id : group) names.push_back(_uid_clip_label(id));
    for (const auto& name : LinkGroups::preview_names(names)) {
        auto made = CustomiserParts::make(_services, LINK_ITEM_SCENE);
        Node* chip = made ? row->add_child(std::move(made)) : nullptr;
        auto* c = dynamic_cast<Control*>(chip);
        if (!c) continue;
        if (auto* b = dynamic_cast<BaseButton*>(c)) {
            // The link item scene is a toggle button in the other popup; here it only displays a
            // name, so pressing and mouse input are switched off.
            b->toggle_mode = false;
            b->set_disabled(true);
        }
        c->set_mouse_filter(MouseFilter::Ignore);
        // The size follows from the name, so chips of different lengths fit in one row.
        c->set_min_size(LinkGroups::chip_size(name));
        c->h_flags = {false, false, 1, SizeFlags::Align::Center};
        c->v_flags = {false, false, 1, SizeFlags::Align::Center};
        if (auto* label = dynamic_cast<Label*>(c->find_child("NameLabel"))) {
            label->set_text(name);
            label->set_font_size(26);
        }
    }
}

void MenuUI::_on_unlink_confirmed() {
    // Taken while the group is still in the record, so undo can restore it.
    _save_history_state();
    LinkGroups::break_group_of(_record(), active_linking_uid);
    game->save_current_slot();
    _update_all_link_colors();
    show_popup(get_node("DeleteLink"), false);
}

// Falls back to the uid both when there is no card and when its title is empty, unlike
// _uid_clip_label, which tries the asset type for an untitled card.
std::string MenuUI::_link_box_name(PieceCardAccess* box, const std::string& fallback_uid) const {
    if (box) {
        std::string title = box->card_title();
        if (!title.empty()) return title;
    }
    return fallback_uid;
}

// Tries the title, then the card's asset type; the raw uid appears only when no card has it.
std::string MenuUI::_uid_clip_label(const std::string& uid) const {
    PieceCardAccess* card = card_of(uid);
    if (!card) return uid;
    std::string title = card->card_title();
    return title.empty() ? card->card_asset_type() : title;
}

// Goes over each card, not just the changed group, so a card that has left a group loses its old
// colour too.
void MenuUI::_update_all_link_colors() {
    const Json& record = game->current_character_data;
    for (auto* card : cards()) {
        auto link = LinkGroups::card_link(record, card->card_unique_id());
        // Only a child names its primary. If the primary has no card at the moment, its uid stands
        // in for the title.
        const std::string primary =
            link.child ? _link_box_name(card_of(link.primary), link.primary) : std::string();
        card->card_set_link(link.colour, link.child, primary);
    }
}

// Makes the other members of the source's group read the record again. The source itself is
// skipped, and for an unlinked source the group is empty and no card is touched.
void MenuUI::_refresh_linked_boxes(const std::string& source_uid) {
    const auto group = LinkGroups::members_of(game->current_character_data, source_uid);
    for (auto* card : cards()) {
        const std::string uid = card->card_unique_id();
        if (uid != source_uid && std::find(group.begin(), group.end(), uid) != group.end())
            card->card_sync_from_record();
    }
}

}  // namespace pt
