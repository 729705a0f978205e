#pragma once

#include <memory>

namespace pt {

class Node;
class ScreenContext;
class ScreenStill;

// The prop colour menu: the compact colour popup with a strip of layer swatches under it
// (`LayerRow`: `Swatch<i>`, `Frame<i>`, `PrevBtn`, `NextBtn`).
class PropColourMenu {
public:
    static constexpr int SWATCHES = 5;
    static constexpr const char* SWATCH_TEX = "Textures/mainui/whitebox.png";
    static std::unique_ptr<Node> build(ScreenContext& ctx, ScreenStill* still);
};

}  // namespace pt
