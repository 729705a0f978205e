#pragma once

// The two views of the customiser's Import tab and the card of a saved imported piece, built
// with the node names the tab looks up: New (the workbench's layer slots, pager, clip, adjust
// and save buttons, the clear question and the save popup) and Saved (the card grid, its pager
// and category filter).

#include <memory>

namespace pt {

class Control;
class Node;
class ScreenContext;

inline constexpr const char* IMPORT_NEW_MENU_PATH = "scene/import_new_menu";
inline constexpr const char* IMPORT_SAVED_MENU_PATH = "scene/import_saved_menu";
inline constexpr const char* IMPORT_SLOT_SCENE = "scene/import_slot";
// The layer slots' off-screen pictures, in pixels; the slot picture fills 170 x 130 of it.
inline constexpr int IMPORT_SLOT_TARGET_W = 180;
inline constexpr int IMPORT_SLOT_TARGET_H = 140;

std::unique_ptr<Node> build_new_menu_ui(ScreenContext& context);
std::unique_ptr<Node> build_import_saved_menu_ui(ScreenContext& context);
// One card: the picture button `Frame` with its picture `Frame/Preview`, `NameLabel` and
// `DeleteBtn`.
std::unique_ptr<Control> make_import_slot();
std::unique_ptr<Node> build_import_slot(ScreenContext& context);

}  // namespace pt
