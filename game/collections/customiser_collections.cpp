/*
 * Provides the controller node that ties the saved collections to the editing screen. Building it
 * collects the pictures; entering the tree finds the sibling MenuUI and, once only, registers the
 * import operations, connects the two import sub-tab buttons and attaches the collection tabs. The
 * node owns both the import tab and the collection tabs, and its SavedCards is shared with the
 * latter by reference.
 */
#include "game/collections/customiser_collections.hpp"

#include "engine/ui/button.hpp"
#include "game/collections/import_tab.hpp"
#include "game/collections/import_workbench.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

CustomiserCollections::CustomiserCollections(GameServices* services, TextureRef card_frame)
    : Node("CustomiserCollections"),
      saved_cards(std::move(card_frame)),
      _services(services),
      _import(std::make_unique<ImportTab>(*this)) {}

// The copy gets an import tab of its own, bound to the copy and not to the source. The tabs and
// the hooked flag are deliberately not carried over, so the copy hooks itself into the menu it
// finds when it enters a tree.
CustomiserCollections::CustomiserCollections(const CustomiserCollections& o)
    : Node(o),
      pictures(o.pictures),
      saved_cards(o.saved_cards),
      _services(o._services),
      _import(std::make_unique<ImportTab>(*this)) {}

CustomiserCollections::~CustomiserCollections() = default;

// Used both for registration and by build, so a picture added here is requested and stored without
// a second list to maintain.
std::vector<std::string> CustomiserCollections::picture_paths() {
    std::vector<std::string> paths = {SavedCards::SAVED_CARD_TEX, ImportTab::PICK_TEX,
                                      ImportTab::ADJUST_TEX};
    for (std::string_view layer : IMPORT_LAYERS) paths.push_back(import_box_texture(layer));
    return paths;
}

std::unique_ptr<Node> CustomiserCollections::build(ScreenContext& context) {
    auto node = std::make_unique<CustomiserCollections>(
        context.has_services() ? &context.services() : nullptr,
        context.picture(SavedCards::SAVED_CARD_TEX));
    for (const std::string& path : picture_paths()) node->pictures[path] = context.picture(path);
    return node;
}

TextureRef CustomiserCollections::picture(const std::string& path) const {
    const auto it = pictures.find(path);
    return it == pictures.end() ? TextureRef{} : it->second;
}

MenuUI* CustomiserCollections::menu() const {
    return parent() ? dynamic_cast<MenuUI*>(parent()->get_node("MenuUI")) : nullptr;
}

void CustomiserCollections::on_enter_tree() {
    Node::on_enter_tree();
    // The flag is set only once a MenuUI is found, so an entry without one leaves the hooking to a
    // later entry.
    if (_hooked) return;
    if (MenuUI* m = menu()) {
        _hooked = true;
        _hook_into(*m);
    }
}

void CustomiserCollections::_hook_into(MenuUI& m) {
    NodeRef<CustomiserCollections> me(this);
    // Turns an ImportTab method into a callback that looks the controller up first and does
    // nothing once the node is gone.
    auto op = [me](void (ImportTab::*fn)()) {
        return [me, fn] {
            if (CustomiserCollections* c = me.get()) (c->import_tab().*fn)();
        };
    };
    m.add_extension("_on_import_category_pressed", op(&ImportTab::_on_import_category_pressed));
    m.add_extension("_clear_live_preview", op(&ImportTab::_clear_live_preview));
    for (auto [name, fn] :
         {std::pair{"SubTabs_Import/New", &ImportTab::_on_import_new_pressed},
          std::pair{"SubTabs_Import/Saved", &ImportTab::_on_import_saved_pressed}})
        if (auto* b = dynamic_cast<BaseButton*>(m.get_node(name))) b->pressed.connect(this, op(fn));
    // This member holds the tabs alive; the operations registered in the menu keep only weak
    // references to them.
    tabs = CollectionTabs::attach(m, _services, saved_cards);
}

}  // namespace pt
