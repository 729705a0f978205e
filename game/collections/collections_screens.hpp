#pragma once

namespace pt {

class ScreenRegistry;

// The saved collections' scenes: the controller and views the editing screen embeds, the
// saved-item popup and the imported-piece card.
void register_collections_screens(ScreenRegistry& registry);

}  // namespace pt
