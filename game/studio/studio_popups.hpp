#pragma once

namespace pt {

class Control;
class ScreenContext;

// The popups of the bubbles and the caption (with the shared colour menu), the poses and the
// outfits with their emotes, added under the studio's interface area.
void build_chat_popups(Control* ui, ScreenContext& ctx);
void build_pose_popup(Control* ui, ScreenContext& ctx);
void build_wardrobe_popup(Control* ui, ScreenContext& ctx);

}  // namespace pt
