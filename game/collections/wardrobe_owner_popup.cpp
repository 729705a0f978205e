/*
 * Lets the player pick whose wardrobe to see and reports the choice through the callback given to
 * open(). build() makes the nodes, on_ready() finds them by path, connects them and hides the
 * popup, and open() sets the entries and the starting page before the cards are built; each page
 * change builds them anew. The callback serves one opening: a pick takes it out and calls it once,
 * while closing any other way drops it uncalled. Names in build() must match the paths used
 * elsewhere, because a lookup that finds nothing is skipped silently.
 */
#include "game/collections/wardrobe_owner_popup.hpp"

#include <climits>

#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/style.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/pose_listing.hpp"
#include "game/collections/tab_nodes.hpp"
#include "game/collections/wardrobe_listing.hpp"
#include "game/figure/character_icon.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

using tab_nodes::at;

FlatBox card_box(bool chosen) {
    return flat_box(chosen ? UIStyle::HILITE : Color::white())
        .border(chosen ? 5 : 3, UIStyle::INK)
        .radius(16);
}

}  // namespace

WardrobeOwnerPopup::WardrobeOwnerPopup(std::string name) : Control(std::move(name)) {
    set_preset(LayoutPreset::FullRect);
}

void WardrobeOwnerPopup::on_ready() {
    hide();
    // The template is just a source for _add_card to duplicate, so it stays hidden and each copy
    // is shown explicitly.
    if (auto* tpl = at<Control>(this, "CardTemplate")) tpl->hide();
    if (auto* b = at<BaseButton>(this, "Panel/CloseBtn"))
        b->pressed.connect(this, [this] { close(); });
    if (auto* b = at<BaseButton>(this, "Panel/PrevBtn"))
        b->pressed.connect(this, [this] { _prev_page(); });
    if (auto* b = at<BaseButton>(this, "Panel/NextBtn"))
        b->pressed.connect(this, [this] { _next_page(); });
    auto* label = at<Label>(this, "Panel/PageLabel");
    auto* prev = at<Control>(this, "Panel/PrevBtn");
    auto* next = at<Control>(this, "Panel/NextBtn");
    if (label) label->set_box("label.normal", UIStyle::page_box());
    if (label && prev && next) {
        // Laid out by their offsets: the pill sits centred in the gap between the buttons.
        const float prev_right = prev->offset(2), prev_top = prev->offset(1);
        // Offsets 0 to 3 are read as left, top, right and bottom. With the buttons of build(),
        // Prev ends at 60 + 110 = 170 and Next starts at 330, so the gap's middle is 250; top 660
        // and bottom 760 give a middle of 710.
        const float prev_mid = (prev_top + prev->offset(3)) / 2.0f;
        const float gap_mid = (prev_right + next->offset(0)) / 2.0f;
        label->set_bounds(gap_mid - PAGE_PILL.x / 2, prev_mid - PAGE_PILL.y / 2, PAGE_PILL.x,
                          PAGE_PILL.y);
    }
    _cancel.listen(*this, [this](InputEvent& ev) {
        // A hidden popup must let Cancel pass. Marking the event handled tells later listeners
        // that this press is already used.
        if (!ev.is_action(Action::Cancel) || ev.handled || !visible()) return;
        ev.handled = true;
        close();
    });
}

void WardrobeOwnerPopup::open(int current, std::function<void(int)> on_pick) {
    _current = current;
    _on_pick = std::move(on_pick);
    // Without a game the list still has the shared wardrobe as its one entry.
    _entries = owner_entries(game ? game->occupied_slot_ids() : std::vector<int>{});
    // Needs the new entries, so it follows them. An owner that is not listed opens the first page
    // with no card marked as chosen.
    _page = owner_start_page(_entries, current);
    _rebuild();
    // INT_MAX asks for the last place among the parent's children, after all siblings.
    if (Node* p = parent()) p->move_child(this, INT_MAX);
    show();
}

void WardrobeOwnerPopup::close() {
    // Dropping the callback also lets go of whatever it captured.
    _on_pick = {};
    hide();
}

void WardrobeOwnerPopup::_rebuild() {
    // Pages are counted with PER_PAGE, while owner_page cuts them by OWNER_PER_PAGE, so the two
    // have to agree or entries would be missed or pages left empty.
    const int pages = page_count(int(_entries.size()), PER_PAGE);
    _page = clamp_page(_page, pages);
    if (Node* grid = get_node("Panel/Grid")) {
        while (grid->child_count() > 0) grid->child(0)->queue_free();
        for (int slot : owner_page(_entries, _page)) _add_card(grid, slot);
    }
    GameManager::set_page_label(at<Label>(this, "Panel/PageLabel"), _page + 1, pages);
}

// Gets a card in one of two ways, as a copy of the scene's CardTemplate or built in code when
// there is none. Both use the child names Icon, EmptyIcon and NameLabel, so the steps at the end
// fill either kind.
void WardrobeOwnerPopup::_add_card(Node* grid, int slot) {
    const bool chosen = slot == _current;
    // Slot 0 belongs to no character, so it gets an empty record instead of a look into the slots.
    const Json record = slot > 0 && game ? game->peek_slot(slot) : Json::object();
    BaseButton* card = nullptr;
    if (auto* tpl = at<BaseButton>(this, "CardTemplate")) {
        auto* copy = static_cast<BaseButton*>(grid->add_child(tpl->duplicate()));
        copy->show();
        copy->set_min_size(tpl->size());
        // A chosen card has to look chosen at rest: a picture button takes its pressed picture as
        // the normal one, and other buttons copy the template's box for the matching state into
        // "button.normal".
        if (auto* pic = dynamic_cast<PictureButton*>(copy)) {
            if (chosen && pic->pressed_tex) pic->normal = pic->pressed_tex;
        } else {
            copy->set_box("button.normal",
                          tpl->box(std::string("button.") +
                                   (chosen ? CARD_SELECTED_FROM : CARD_NORMAL_FROM)));
        }
        card = copy;
    } else {
        auto* built = grid->make<Button>("Card" + std::to_string(slot));
        built->set_min_size(CARD_SIZE);
        // All four states share one box, so hovering or pressing does not change how the chosen
        // card is marked.
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
            built->set_box(std::string("button.") + state, card_box(chosen));
        auto* empty = built->make<Picture>("EmptyIcon", empty_slot_tex);
        // Both sides come from the card's width, which keeps the picture's area square.
        empty->set_bounds(CARD_SIZE.x / 4, CARD_SIZE.y / 5, CARD_SIZE.x / 2, CARD_SIZE.x / 2);
        empty->stretch = StretchMode::KeepAspectCentered;
        std::unique_ptr<CharacterIcon> icon = CharacterIcon::create("Icon");
        icon->set_bounds(ICON_INSET, ICON_INSET, CARD_SIZE.x - 2 * ICON_INSET,
                         CARD_SIZE.y - 2 * ICON_INSET - NAME_BAND);
        built->add(std::move(icon));
        auto* name = built->make<Label>("NameLabel");
        name->set_bounds(6, CARD_SIZE.y - NAME_BAND - 6, CARD_SIZE.x - 12, NAME_BAND);
        name->halign = HAlign::Center;
        name->valign = VAlign::Center;
        name->set_clip_contents(true);
        name->set_font_size(NAME_SIZE);
        name->text_colour = UIStyle::INK;
        if (std::shared_ptr<Font> font = UIStyle::font()) name->set_font(font);
        name->set_box("label.normal", flat_box(UIStyle::PAGE_FILL).radius(12));
        // These parts lie on top of the button. Ignoring the mouse leaves the press to the button
        // beneath them.
        for (Node* part :
             {static_cast<Node*>(empty), built->get_node("Icon"), static_cast<Node*>(name)})
            if (auto* c = dynamic_cast<Control*>(part)) c->set_mouse_filter(MouseFilter::Ignore);
        card = built;
    }
    card->pressed.connect(this, [this, slot] { _on_card(slot); });
    if (auto* icon = at<CharacterIcon>(card, "Icon")) {
        // The icon and EmptyIcon swap by slot: the shared card shows EmptyIcon, the others the
        // character drawn from their record.
        icon->apply_from_data(record);
        icon->set_shown(slot != 0);
    }
    if (auto* empty = at<Control>(card, "EmptyIcon")) empty->set_shown(slot == 0);
    if (auto* name = at<Label>(card, "NameLabel")) name->set_text(owner_card_name(slot, record));
}

void WardrobeOwnerPopup::_on_card(int slot) {
    _current = slot;
    // The callback is moved out first because close() clears _on_pick. It runs after the popup is
    // hidden, so a callback that opens the popup again is not undone by this close.
    std::function<void(int)> pick = std::move(_on_pick);
    close();
    if (pick) pick(slot);
}

void WardrobeOwnerPopup::_prev_page() {
    if (_page <= 0) return;
    --_page;
    _rebuild();
}

void WardrobeOwnerPopup::_next_page() {
    // The last index is the page count less one: 8 entries at six a page make two pages, and page
    // 1 goes no further.
    if (_page >= page_count(int(_entries.size()), PER_PAGE) - 1) return;
    ++_page;
    _rebuild();
}

// Makes no CardTemplate, so a popup from here gets its cards from the code path in _add_card. It
// stays hidden from on_ready until open() is called.
std::unique_ptr<Node> WardrobeOwnerPopup::build(ScreenContext& context) {
    auto root = std::make_unique<WardrobeOwnerPopup>();
    root->empty_slot_tex = context.picture(std::string(GameManager::EMPTY_SLOT_TEX));
    auto* dim = root->make<ColorRect>("Dim", Color{0, 0, 0, 0.45f});
    dim->set_preset(LayoutPreset::FullRect);
    auto* panel = root->make<Panel>("Panel");
    panel->set_bounds(560, 140, 800, 800);
    panel->set_box("panel", flat_box(UIStyle::CARD).border(5, UIStyle::INK).radius(26));
    auto* title = panel->make<Label>("Title", "WHOSE WARDROBE?");
    title->set_bounds(20, 16, 760, 70);
    title->halign = HAlign::Center;
    title->set_font_size(40);
    title->text_colour = UIStyle::INK;
    // Three columns fit the six owners of a page in two rows.
    auto* grid = panel->make<GridContainer>("Grid", 3);
    grid->set_bounds(80, 96, 640, 500);
    grid->h_separation = 29;
    grid->v_separation = 20;
    panel->make<Button>("CloseBtn", "Close")->set_bounds(560, 660, 200, 100);
    panel->make<Button>("PrevBtn", "<")->set_bounds(60, 660, 110, 100);
    // Gets no bounds here because on_ready places it between the two page buttons. The text stands
    // until the first _rebuild.
    auto* page = panel->make<Label>("PageLabel", "PAGE\n1/1");
    page->halign = HAlign::Center;
    page->valign = VAlign::Center;
    page->set_font_size(26);
    panel->make<Button>("NextBtn", ">")->set_bounds(330, 660, 110, 100);
    return root;
}

}  // namespace pt
