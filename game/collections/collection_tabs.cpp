/*
 * Connects one editing screen to its saved-collection tabs. attach builds the tabs object,
 * registers its operations with MenuUI by name and installs the pose thumbnail hook; MenuUI then
 * calls in through those names, and each call is passed to the tab that does the work. The tabs
 * reach shared services through the same object: the SavedCards look, the card scene cache,
 * sibling panels and notices. The caller of attach must keep the returned pointer, because the
 * registered callbacks hold only weak references.
 */
#include "game/collections/collection_tabs.hpp"

#include <map>

#include "engine/render/untrusted_image.hpp"
#include "engine/resources/files.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/customiser_collections.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

// Needs a menu whose game is already set, since it is dereferenced here. The tabs receive *this
// while it is still being built: the references, user_root and open_details are ready by then, but
// card_frame is filled in the body and _card_scenes is constructed after the tabs, so a tab
// constructor must not use either.
CollectionTabs::CollectionTabs(MenuUI& m, GameServices* s, SavedCards& c)
    : menu(m),
      game(*m.game),
      services(s),
      user_root(m.game->user_root()),
      cards(c),
      open_details([this](SavedItemInfo info) { cards.open(menu, std::move(info)); }),
      poses(*this),
      saved_poses(*this),
      presets(*this),
      wardrobe(*this) {
    if (services) card_frame = services->assets().load_art(SavedCards::SAVED_CARD_TEX);
}

CollectionTabs::~CollectionTabs() = default;

// The table is built once and shared by all screens. Its lambdas capture nothing, which lets them
// be plain function pointers; the tabs to act on arrive as the argument.
const std::vector<std::pair<std::string_view, void (*)(CollectionTabs&)>>& CollectionTabs::ops() {
    static const std::vector<std::pair<std::string_view, void (*)(CollectionTabs&)>> table = {
        {"_refresh_poses", [](CollectionTabs& t) { t.poses._refresh_poses(); }},
        {"_refresh_animated_grid", [](CollectionTabs& t) { t.poses._refresh_animated_grid(); }},
        {"_wire_pose_search", [](CollectionTabs& t) { t.poses.wire(); }},
        {"_fill_pose_category_dropdowns",
         [](CollectionTabs& t) { t.poses.fill_category_dropdowns(); }},
        {"_wire_saved_pose_panel", [](CollectionTabs& t) { t.saved_poses.wire(); }},
        {"load_preset_favorites",
         [](CollectionTabs& t) {
             // One operation covers two steps here: the favourites are loaded before the controls
             // are wired.
             t.presets.load_preset_favorites();
             t.presets.wire();
         }},
        {"setup_preset_buttons", [](CollectionTabs& t) { t.presets.setup_preset_buttons(); }},
        {"_refresh_preset_grid", [](CollectionTabs& t) { t.presets._refresh_preset_grid(); }},
        {"_close_custom_preset_popup",
         [](CollectionTabs& t) { t.presets._close_custom_preset_popup(); }},
        {"_on_wardrobe_saved_pressed",
         [](CollectionTabs& t) { t.wardrobe._on_wardrobe_saved_pressed(); }},
    };
    return table;
}

std::shared_ptr<CollectionTabs> CollectionTabs::attach(MenuUI& menu, GameServices* services,
                                                       SavedCards& cards) {
    auto tabs = std::make_shared<CollectionTabs>(menu, services, cards);
    // A strong pointer in the callbacks would let the menu keep the tabs alive after their owner
    // had dropped them. With a weak one, a late call simply does nothing.
    std::weak_ptr<CollectionTabs> weak = tabs;
    for (const auto& [name, op] : ops())
        menu.add_extension(std::string(name), [weak, op = op] {
            if (auto t = weak.lock()) op(*t);
        });
    menu.pose_thumb_hook = [weak](const std::string& name, const Json& pose) {
        if (auto t = weak.lock()) return t->poses._get_pose_thumb(name, pose);
        // The hook has to return a result even when the tabs are gone, so it answers at once with
        // an empty picture instead of leaving the caller waiting.
        PendingResult<TextureRef> none;
        none.resolve({});
        return none;
    };
    return tabs;
}

CollectionTabs* CollectionTabs::of(const MenuUI& menu) {
    Node* layer = menu.parent();
    auto* controller = dynamic_cast<CustomiserCollections*>(
        layer ? layer->get_node("CustomiserCollections") : nullptr);
    return controller ? controller->tabs.get() : nullptr;
}

Node* CollectionTabs::panel(std::string_view name) const {
    Node* layer = menu.parent();
    return layer ? layer->get_node(name) : nullptr;
}

std::unique_ptr<Node> CollectionTabs::make_card(const std::string& scene_path) {
    // The reference points at the cache slot itself, so a successful load is kept for later cards.
    // A failed load leaves the slot null and is tried again on the next call.
    std::shared_ptr<LoadedScreen>& scene = _card_scenes[scene_path];
    if (!scene && services && services->screens().has(scene_path))
        scene = services->screens().load_now(scene_path);
    if (!scene) return nullptr;
    std::unique_ptr<Node> card = scene->instantiate();
    if (card) card->remove_key(ScreenRegistry::SCREEN_KEY);
    return card;
}

void CollectionTabs::style_saved_card(Node* card) const {
    cards._style_saved_card(card);
}

void CollectionTabs::fit_saved_grid(Control* grid, int count) {
    cards._fit_saved_grid(dynamic_cast<GridContainer*>(grid), count);
}

TextureRef CollectionTabs::load_user_picture(const std::filesystem::path& file) {
    if (!Files::exists(file)) return {};
    DecodeResult decoded = decode_untrusted_image_file(file);
    if (!decoded.ok() || decoded.image.empty()) return {};
    return Texture::create(std::move(decoded.image));
}

void CollectionTabs::notice(const std::string& text) {
    menu._notice_toast(text);
}

}  // namespace pt
