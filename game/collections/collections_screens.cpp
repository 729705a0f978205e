/*
 * Registers the scenes of the saved collections under their paths, each with the function that
 * builds it. The controller also hands over its picture list, the same one its build function
 * reads from.
 */
#include "game/collections/collections_screens.hpp"

#include "game/collections/collection_layouts.hpp"
#include "game/collections/custom_pose_menu_ui.hpp"
#include "game/collections/customiser_collections.hpp"
#include "game/collections/import_views.hpp"
#include "game/collections/pose_adjust.hpp"
#include "game/collections/saved_cards.hpp"
#include "game/collections/saved_popup.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

void register_collections_screens(ScreenRegistry& registry) {
    registry.add(CustomiserCollections::PATH, &CustomiserCollections::build,
                 CustomiserCollections::picture_paths());
    registry.add(SavedPopup::PATH, &SavedPopup::build);
    registry.add(IMPORT_NEW_MENU_PATH, &build_new_menu_ui);
    registry.add(IMPORT_SAVED_MENU_PATH, &build_import_saved_menu_ui);
    registry.add(IMPORT_SLOT_SCENE, &build_import_slot);
    registry.add(CustomPoseMenuUI::PATH, &CustomPoseMenuUI::build);
    register_pose_adjust_test_screen(registry);
    // Not a recursive call: this name has no "s" after "collection". It adds the panels, card
    // scenes and popups declared in collection_layouts.hpp.
    register_collection_screens(registry);
}

}  // namespace pt
