#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node2d.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/render_target.hpp"
#include "engine/ui/control.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/editors/card_entries.hpp"

namespace pt {

class AssetCache;
class AssetBox;
class GameManager;
class ScreenContext;
class ScreenRegistry;
class SignalBus;
class TargetView;

// What a piece card reads: the active record, the signal bus and the art. Any may be null
// (tests); a missing one switches off what needs it.
struct CardServices {
    GameManager* game = nullptr;
    SignalBus* signals = nullptr;
    AssetCache* assets = nullptr;
};

// The customiser's card for one worn piece: an icon of the worn art, a title, arrows through
// the entries and the colour, adjust, link and delete buttons. It only reads the record; the
// customiser answers `item_equipped` by writing the item.
class AssetBox : public Control {
    PT_NODE_COPY(AssetBox)
public:
    static constexpr const char* GROUP = "AssetBoxes";
    static constexpr float ICON_FIT_SIZE = 120.0f;
    static constexpr float ICON_MAX_SCALE = 6.0f;

    explicit AssetBox(CardServices services = {}, std::string name = "AssetBox");
    static constexpr const char* SLOT_ART = "Textures/mainui/uimenus/assetslotbox.png";

    // A card with its nodes, as the registered builder makes it.
    static std::unique_ptr<AssetBox> create(CardServices services, ScreenContext* ctx = nullptr);
    // Gives `box` the card's nodes, framed by `slot_art` (none: a plain frame). A screen that
    // makes cards of its own kind of card after its build keeps the art and calls this.
    static void build_nodes(AssetBox& box, const TextureRef& slot_art);

    Signal<const std::string&, const std::string&, GachaAsset&> item_equipped;
    Signal<const std::string&> delete_requested;
    Signal<const std::string&> box_deleted;
    Signal<const std::string&> link_requested;
    Signal<AssetBox*> browse_requested;

    void setup_box(const std::string& type_name, int instance_number,
                   const std::string& parent_sub_category,
                   const std::vector<GachaAsset>& available_items, bool chest,
                   bool is_censorship = false, const std::string& forced_uid = "",
                   bool custom_variant = false);

    // ---- fields other panels read ----
    const std::string& unique_id() const { return _model.unique_id; }
    const std::string& asset_type() const { return _model.asset_type; }
    const std::string& sub_category() const { return _model.sub_category; }
    bool is_custom_box() const { return _model.is_custom_box; }
    bool is_censor_box() const { return _model.is_censor_box; }
    std::vector<GachaAsset>& item_database() { return _model.item_database; }
    const std::vector<GachaAsset>& item_database() const { return _model.item_database; }
    int current_index() const { return _model.current_index; }
    void set_current_index(int index) { _model.current_index = index; }
    bool did_initial_sync() const { return _did_initial_sync; }
    std::string title() const;

    // ---- operations ----
    void load_and_equip_item();
    void select_index(int index);
    void apply_color_to_all_items() { _model.share_current_colours(); }
    void refresh_mirror_icon();
    void force_sync_to_game_manager();
    void refresh_censor_adjust();
    bool censor_adjust_allowed() const;
    void update_chest_preview(bool toggled_on);
    void confirm_delete();
    void set_link_color(Color colour);
    void set_linked_child(bool is_child, const std::string& linked_to_name);
    // Draws a record into an anchor of a render target at `fit_size`; the browser uses it too.
    void render_preview_into(const GachaAsset* asset, Node2D* anchor, RenderTarget* viewport,
                             float fit_size);
    void _render_icon_once();

    // ---- handlers of the card's controls ----
    void _on_left_arrow_pressed();
    void _on_right_arrow_pressed();
    void _on_colour_button_pressed();
    void _on_adjust_button_pressed();
    void _on_xbutton_pressed();

    // How many previews this card drew (the browser's too); for tests and benchmarks.
    std::uint64_t previews_drawn() const { return _previews_drawn; }

protected:
    void on_enter_tree() override;
    void on_ready() override;
    void on_exit_tree() override;
    void on_late_process(double delta) override;

private:
    const Json& _items() const;
    bool _chest_active() const;
    int _hand_type() const;
    void _snapshot();
    void _step_to_equip();
    void _fit_link_overlay();
    TargetView* _preview() const;
    Node2D* _icon_anchor() const;

    CardServices _services;
    CardEntries _model;
    bool _did_initial_sync = false;
    bool _equip_due = false;
    bool _wired = false;
    std::uint64_t _icon_frame = 0;  // frame from which the icon is due; 0 none
    bool _pull_due = false;
    bool _listening_colour_menu = false;
    std::uint64_t _previews_drawn = 0;
    ConnectionId _colour_id = 0;
    ConnectionId _chest_id = 0;
};

class ScreenStill;
// The editors' screens; `still` is the window's, for the colour eyedroppers (none: they pick
// nothing).
void register_editor_screens(ScreenRegistry& registry, ScreenStill* still = nullptr);

}  // namespace pt
