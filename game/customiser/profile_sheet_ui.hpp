#pragma once

namespace pt {

class Control;
class Node;

// The sheet panel "ProfileSheetUI" of the Other tab, beside the controller in the UI layer: a
// grid of six category export buttons, "ExportAllBtn" and the two options "ZipCheckBox" (one
// ZIP file instead of a folder) and "AssetCheckBox" (one picture per category instead of one
// per piece). Hidden at start; the controller wires it.
Control* build_profile_sheet_ui(Node& ui_layer);

}  // namespace pt
