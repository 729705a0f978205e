#pragma once

namespace pt {

class Node;

// What the customiser itself shows on the Presets and Poses tabs until the saved collections
// bring their panels: the rows' places, the preset panel
// "PresetMenuUI" with its copy-mode buttons and the built-in pose panel "PoseMenuUI" with a
// list "PoseList" of the built-in poses, all hidden.
void build_tab_panels(Node& ui_layer, Node& menu);

}  // namespace pt
