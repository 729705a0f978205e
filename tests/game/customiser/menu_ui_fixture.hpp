/*
 * Provides the fixture that opens the editing screen over a chosen record, and a light card to
 * stand in for the game's own. MenuUITest::open() stores the record in slot 1, builds the screen,
 * puts its hooks in and only then shows it, since the hooks must be there before the menu makes
 * cards or timers. From there a FakeCard reports its piece to the menu through the callbacks in
 * its setup, and a test follows the effect in the live record, the saved file or the undo history.
 * The raw pointers the fixture hands out do not own anything and hold only until the screen is
 * closed or opened again.
 */
#pragma once

// The editing screen over the game's services, with stand-in cards and hand-driven timers.

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/item_record.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/editors/editor_hosts.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace testing {

// A card that does what the screen relies on: it equips its entry one frame after it is made,
// and again on every pick.
class FakeCard : public Control, public PieceCardAccess {
    PT_NODE_COPY(FakeCard)
public:
    // The base takes the id before `setup` is moved from, and `index` reads from `s` because
    // `setup` is spent by then. This needs `s` to stay declared ahead of `index`.
    explicit FakeCard(PieceCardSetup setup)
        : Control(setup.unique_id), s(std::move(setup)), index(s.current_index) {
        set_min_size({200, 200});
    }
    std::string card_unique_id() const override { return s.unique_id; }
    std::string card_sub_category() const override { return s.sub_category; }
    std::string card_asset_type() const override { return s.asset_type; }
    const std::vector<GachaAsset>& card_items() const override { return s.items; }
    int card_current_index() const override { return index; }
    bool card_did_initial_sync() const override { return synced; }
    void card_select_index(int i) override {
        // The snapshot is taken before the index changes, so an undo leads back to the piece worn
        // before the pick. A card with no MenuUI above it still picks, without a snapshot.
        if (auto* host = find_host<EditorHistoryHost>(this, "MenuUI")) host->_save_history_state();
        index = i;
        equip();
    }
    // Hands out the card's own list, so a change made through the pointer shows in the next
    // equip().
    std::vector<GachaAsset>* card_items_for_edit() override { return &s.items; }
    // Moves the index alone, with no snapshot and nothing equipped; card_equip_current() reports
    // the change.
    void card_set_current_index(int i) override { index = i; }
    void card_equip_current() override { equip(); }
    void card_refresh_icon() override { ++icon_refreshes; }
    void card_sync_from_record() override { ++syncs; }
    void card_set_chest(bool) override { equip(); }
    void card_set_link(Color c, bool child, const std::string& primary) override {
        link_colour = c;
        linked_child = child;
        linked_to = primary;
    }
    std::string card_title() const override { return title; }
    void card_confirm_delete() override {
        // The callback runs while the card still exists, as queue_free() only marks it for
        // removal.
        s.on_deleted(s.unique_id);
        queue_free();
    }
    // Wearing the piece its record item already wears, the card takes that item's colours,
    // as the real card's colour settle does.
    void settle_colours() {
        auto* m = tree() ? dynamic_cast<MenuUI*>(tree()->root()->find_child("MenuUI")) : nullptr;
        if (!m || !m->game || index < 0 || std::size_t(index) >= s.items.size()) return;
        const Json* it = find_item(m->game->current_character_data, s.unique_id);
        GachaAsset& piece = s.items[std::size_t(index)];
        // Colours are taken over only while the record still wears this very piece. If the record
        // holds prefix "a" and the card has just moved to "b", piece "b" keeps its own colours.
        if (!it || get_string(*it, "prefix") != piece.file_prefix) return;
        // Layers the record lacks, or holds as something other than text, are left alone.
        for (std::string_view layer : GachaAsset::ALL_LAYERS)
            if (const Json* c = find_member(*it, GachaAsset::layer_item_key(layer));
                c && c->is_string())
                piece.set_layer_colour(layer, c->get<std::string>());
    }
    void equip() {
        // Settling comes first so that on_equipped passes on the record's colours and does not
        // overwrite them with the list's.
        settle_colours();
        if (index >= 0 && std::size_t(index) < s.items.size())
            s.on_equipped(s.unique_id, s.asset_type, s.items[std::size_t(index)]);
        // Counted even when the index is out of range: at -1 nothing is reported, yet the card
        // counts as synced.
        ++equips;
        synced = true;
    }
    PieceCardSetup s;
    int index = 0;
    bool synced = false;
    int equips = 0;
    int icon_refreshes = 0;
    int syncs = 0;
    Color link_colour = Color::white();
    bool linked_child = false;
    std::string linked_to;
    std::string title;

protected:
    void on_ready() override {
        // The card may be freed before the timer fires, so the callback holds a NodeRef and does
        // nothing if the card has gone.
        NodeRef<FakeCard> me(this);
        tree()->create_timer(
            0.0,
            [me] {
                if (FakeCard* c = me.get()) c->equip();
            },
            this);
    }
};

class MenuUITest : public testing::ScreenFixture {
protected:
    // Builds the screen over `record` in slot 1, with fake cards and hand-driven timers.
    MenuUI* open(const Json& record = Json(), const std::string& pending = "",
                 const std::function<void(Node&)>& tweak = {}) {
        // Any earlier screen goes first, so one test may call open() several times.
        close();
        register_customiser_screens(services().screens());
        if (!record.is_null()) {
            // The save gets a copy, so the caller's record stays as it was. A null record skips
            // the save and leaves slot 1 as it is.
            Json copy = record;
            services().game().save_slot_data(1, copy);
        }
        services().game().active_character_slot = 1;
        services().game().pending_category = pending;
        auto screen = services().screens().load_now(CustomiserScreen::PATH)->instantiate();
        auto* m = dynamic_cast<MenuUI*>(screen->get_node("UI/MenuUI"));
        if (fake_cards)
            m->card_maker = [](PieceCardSetup s) -> std::unique_ptr<Node> {
                return std::make_unique<FakeCard>(std::move(s));
            };
        m->timer_factory = [this](double wait,
                                  std::function<void()> fn) -> std::unique_ptr<OneShotTimer> {
            auto t = std::make_unique<ManualTimer>(wait, std::move(fn));
            // Only the latest timer is remembered. The menu owns it, so `heavy` must not be used
            // once the menu has replaced or dropped it.
            heavy = t.get();
            return t;
        };
        m->extension_hook = [this](std::string_view op) { ops.emplace_back(op); };
        // Runs on the finished screen before it is shown, the last chance to change what it starts
        // with.
        if (tweak) tweak(*screen);
        screen_ref = screen.get();
        show(std::move(screen));
        step_frames(3);
        return menu = m;
    }
    void close() {
        // The reference is empty before the first open() and after the screen is gone, so close()
        // can be called at any time. The frame that follows carries out the queued removal.
        if (Node* s = screen_ref.get()) s->queue_free();
        step_frames(1);
        menu = nullptr;
    }
    Json& record() { return services().game().current_character_data; }
    FakeCard* card(const std::string& uid) { return dynamic_cast<FakeCard*>(menu->card_of(uid)); }
    int shown_cards() {
        int n = 0;
        for (auto* c : menu->cards()) n += dynamic_cast<Control*>(c)->visible();
        return n;
    }
    // False for a hidden node, and equally for a path that is missing or not a Node2D.
    bool visible(const char* path) {
        auto* n = dynamic_cast<Node2D*>(menu->get_node(path));
        return n && n->visible();
    }
    // What is on disk, as opposed to record(), which is in memory; null if the file cannot be
    // read.
    Json file_record() { return read_json_file(services().game().slot_path(1)).value_or(Json()); }
    static Json item(std::string uid, std::string type, std::string prefix = "",
                     Json extra = Json::object()) {
        Json it = {{"unique_id", uid}, {"base_type", type}, {"prefix", prefix}};
        // Keys in `extra` are written last and win: an extra "prefix" replaces the argument.
        for (auto& [k, v] : extra.items()) it[k] = v;
        return it;
    }
    static Json with_items(Json items) {
        Json r = Json::object();
        r["items"] = std::move(items);
        return r;
    }

    bool fake_cards = true;  // false: the game's own cards
    MenuUI* menu = nullptr;
    NodeRef<Node> screen_ref;
    ManualTimer* heavy = nullptr;
    // Snapshots taken since the last mark.
    std::size_t snap0 = 0;
    // snapshots() counts from here: marked at 3 entries, a stack of 5 gives 2. Each open() brings
    // a new menu with its own history, so mark again after it.
    void mark_snapshots() { snap0 = menu->history.history_stack.size(); }
    int snapshots() const { return int(menu->history.history_stack.size() - snap0); }
    std::vector<std::string> ops;
};

}  // namespace testing
}  // namespace pt
