#pragma once

namespace pt {

class Control;
class Node;

// The Adjust button's small popup "AdjustPopup" under the controller: the backdrop "Dark" and
// the box "Box" with "LayerBtn", "ClippingBtn" and "CloseBtn". Hidden at start.
Control* build_adjust_popup(Node& menu);

}  // namespace pt
