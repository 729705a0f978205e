/*
 * Builds a screen on which piece cards, the piece browser and the colour, adjust and layer menus
 * all work on one saved character. build lays out the node tree; on_ready then starts _set_up,
 * which loads slot 1 into the figure, adds the cards, wires the layer buttons and lifts the
 * curtain last. The parts look one another up by node name, so a name given in build must match
 * the one searched for later. A card's equip goes to StandInMenuUI, which writes it into the
 * game's current character record and redraws the figure from the changed item.
 */
#include "game/editors/editor_test_screen.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "game/assets/global_inventory.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/colour_screens.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/transition_screen.hpp"

namespace pt {
namespace {

constexpr Color BACKDROP{0.16f, 0.15f, 0.3f, 1.0f};

// Gives an empty string for a non-object, a missing key or a value that is not a string, so
// callers can compare the result without checking the JSON first.
std::string text_of(const Json& obj, const char* key) {
    const auto it = obj.is_object() ? obj.find(key) : obj.end();
    return obj.is_object() && it != obj.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

// Looks the item up by unique_id and stops at the first match. Without a match nothing is redrawn
// or saved.
void StandInMenuUI::item_equipped(const std::string& unique_id, const std::string&,
                                  GachaAsset& asset) {
    // Counted before the checks, so an equip that finds no services or no matching item still
    // counts.
    ++equip_count;
    if (!_services) return;
    Json& record = _services->game().current_character_data;
    // The record is not const, and [] on a missing key would insert a null entry, so contains is
    // asked first.
    if (!record.is_object() || !record.contains("items") || !record["items"].is_array()) return;
    for (auto& item : record["items"]) {
        if (text_of(item, "unique_id") != unique_id) continue;
        item["prefix"] = asset.file_prefix;
        for (const auto layer : GachaAsset::ALL_LAYERS) {
            item[std::string(GachaAsset::layer_item_key(layer))] = asset.layer_colour(layer);
        }
        // Outside a tree, or without a figure, only the redraw is skipped; the changed item is
        // still saved.
        if (auto* fig = dynamic_cast<CharacterRig*>(tree() ? tree()->root()->find_child("Character")
                                                           : nullptr)) {
            fig->equip_from_data(item);
        }
        _services->game().request_save();
        return;
    }
}

EditorTestScreen::EditorTestScreen(GameServices& services)
    : Node2D("EditorTest"), _services(services) {}

std::unique_ptr<Node> EditorTestScreen::build(ScreenContext& ctx, ScreenStill* still) {
    auto root = std::make_unique<EditorTestScreen>(ctx.services());
    // Layer -1 puts the backdrop behind the figure, which is added straight to the root.
    auto* back = root->make<CanvasLayer>("BackLayer", -1);
    auto* fill = back->make<ColorRect>("Backdrop", BACKDROP);
    fill->set_preset(LayoutPreset::FullRect);
    fill->set_mouse_filter(MouseFilter::Ignore);
    CharacterRig* figure = root->add(FigureScene::load("Character"));
    figure->set_position({420, 560});
    figure->set_scale({0.85f, 0.85f});
    // Above the figure, whose pieces draw on high layers, as the customiser's menu layer does.
    auto* ui = root->make<CanvasLayer>("MenuLayer", 1)->make<Control>("UI");
    ui->set_bounds(0, 0, 1920, 1080);
    ui->set_mouse_filter(MouseFilter::Ignore);
    auto* menu = ui->make<StandInMenuUI>(&ctx.services());
    menu->set_bounds(0, 0, 1920, 1080);
    menu->set_mouse_filter(MouseFilter::Ignore);
    auto* cards = menu->make<GridContainer>("CardGrid", 3);
    cards->set_bounds(680, 110, 830, 720);
    cards->set_scale({0.85f, 0.85f});
    cards->h_separation = 14;
    cards->v_separation = 14;
    auto grid = AssetGridPopup::create(&ctx.services().assets(), &ctx);
    // Set before the add below, which moves the popup out of this pointer.
    grid->font_path = (ctx.services().assets().data_root() / AssetGridPopup::UI_FONT).string();
    menu->add(std::move(grid));
    ui->add(AdjustmentMenu::create({&ctx.services().game(), &ctx.services().signals()}));
    ui->add(make_colour_menu(ctx, still));
    // The layer menu in both modes, and the compact one a pose editor's popup uses.
    float x = 20;
    for (const auto& [name, caption] : LAYER_BUTTONS) {
        auto* b = menu->make<Button>(name, caption);
        b->set_bounds(x, 20, 250, 80);
        b->set_font_size(30);
        // Buttons 250 wide at steps of 266 leave gaps of 16: they start at 20, 286 and 552, and
        // the last ends at 802.
        x += 266;
    }
    ui->add(LayerMenuUI::create(&ctx.services().game(), &ctx))->hide();
    auto compact = LayerMenuUI::create(&ctx.services().game(), &ctx, true);
    // Both layer menus come from the same create; this name is what lets the button handlers tell
    // them apart.
    compact->set_name(COMPACT_LAYERS);
    ui->add(std::move(compact))->hide();
    return root;
}

// An exact match on the type name. The order of this list has no effect on the order of the cards.
bool EditorTestScreen::wants_card(const std::string& type) {
    for (const char* t : {"Front Hair", "Shirt", "Pants", "Eyeshape Left", "Mouth", "Head",
                          "Glove Left", "Jacket", "Back Hair"}) {
        if (type == t) return true;
    }
    return false;
}

// The set-up waits for frames, so it runs as a task and on_ready returns without waiting for its
// end.
void EditorTestScreen::on_ready() {
    start_task(_set_up());
}

Task EditorTestScreen::_set_up() {
    GameManager& game = _services.game();
    game.ensure_slot(1);  // a new player's slot 1 starts as the first premade character
    // The record is used only before the co_await below, so the reference is not relied on after
    // other code has had a chance to run.
    Json& record = game.load_slot(1);
    if (auto* figure = dynamic_cast<CharacterRig*>(find_child("Character"))) {
        figure->begin_fresh_build();
        figure->apply_data(record);
    }
    int made = 0;
    if (record.is_object() && record.contains("items") && record["items"].is_array()) {
        for (const auto& item : record["items"]) {
            if (made >= CARD_COUNT) break;
            // Skipped items do not advance `made`, so the CARD_COUNT places go to the first items
            // that pass both tests.
            if (!wants_card(text_of(item, "base_type")) || !text_of(item, "managed_by").empty())
                continue;
            _add_card(item, made++);
        }
    }
    _wire_layer_buttons();
    // The curtain lifts only after the figure, cards and buttons have been in the tree for two
    // frames.
    co_await wait_frames(2);
    _services.transition().lift_curtain();
}

void EditorTestScreen::_wire_layer_buttons() {
    const auto limbs =
        std::vector<std::string>(StudioPose::LIMB_TYPES.begin(), StudioPose::LIMB_TYPES.end());
    const auto arms = std::vector<std::string>(StudioPose::ARM_LAYER_TYPES.begin(),
                                               StudioPose::ARM_LAYER_TYPES.end());
    // Makes one press handler per button. The handler runs long after this function has ended, so
    // it holds its own copies of the lists; menu_name is kept as a bare pointer and must point to
    // a string that lives on, as the literals and COMPACT_LAYERS do.
    auto open = [this](const char* menu_name, std::vector<std::string> only,
                       std::vector<std::string> movable) {
        return [this, menu_name, only, movable] {
            // Both menus are closed first, even the one about to open: two buttons share
            // "LayerMenuUI" with different lists, so it has to be opened afresh with the lists of
            // the button pressed.
            for (const char* other : {"LayerMenuUI", COMPACT_LAYERS}) {
                if (auto* m = dynamic_cast<LayerMenuUI*>(find_child(other))) m->close_menu();
            }
            if (auto* m = dynamic_cast<LayerMenuUI*>(find_child(menu_name)))
                m->open_menu(only, movable);
        };
    };
    _wiring.connect(this, "LayersBtn", &BaseButton::pressed, "layers", this,
                    open("LayerMenuUI", {}, {}));
    _wiring.connect(this, "LimbLayersBtn", &BaseButton::pressed, "limbs", this,
                    open("LayerMenuUI", limbs, arms));
    _wiring.connect(this, "PoseLayersBtn", &BaseButton::pressed, "pose", this,
                    open(COMPACT_LAYERS, limbs, arms));
}

void EditorTestScreen::_add_card(const Json& item, int) {
    auto* grid = find_child("CardGrid");
    auto* menu = dynamic_cast<StandInMenuUI*>(find_child("MenuUI"));
    if (!grid || !menu) return;
    const std::string type = text_of(item, "base_type");
    const std::string uid = text_of(item, "unique_id");
    std::vector<GachaAsset> list = _services.inventory().box_list(type);
    const auto selected = GlobalInventory::restore_selection(list, item);
    const auto under = uid.rfind('_');
    // The number after the last underscore: "a_b_3" gives 3. An id without an underscore gives 1,
    // and one with no digits after it gives 0, as atoi does.
    const int number = under == std::string::npos ? 1 : std::atoi(uid.c_str() + under + 1);
    auto* card = grid->add(
        AssetBox::create({&_services.game(), &_services.signals(), &_services.assets()}, nullptr));
    // Only a Shirt or Pants card numbered 1 asks for the censor; a second one, numbered 2, does
    // not.
    const bool censor = (type == "Shirt" || type == "Pants") && number == 1;
    card->setup_box(type, number, "Editors", list, false, censor, uid);
    // Comes after setup_box, which hands the card the list this index counts into. With no
    // selection restored, the card keeps the index it has after setup.
    if (selected) card->set_current_index(static_cast<int>(*selected));
    card->item_equipped.connect(menu, [menu](const std::string& u, const std::string& t,
                                             GachaAsset& a) { menu->item_equipped(u, t, a); });
    card->browse_requested.connect(menu, [menu](AssetBox* box) {
        if (auto* popup = dynamic_cast<AssetGridPopup*>(menu->find_child("AssetGridPopup"))) {
            // INT_MAX asks for the last place among the menu's children, and the browser is moved
            // there before it opens.
            menu->move_child(popup, INT_MAX);
            popup->open(box);
        }
    });
}

}  // namespace pt
