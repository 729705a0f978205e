// The stand-in for what the studio pose editor adds to the stage.
#include "game/studio/studio_screen.hpp"

namespace pt {

void StudioScreen::_close_pose_layer_menu() {}

}  // namespace pt
