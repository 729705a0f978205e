#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace pt {

class Font;

// A row of the pose editors' limb layer list: a background picture (the yellow one for a limb),
// an optional name caption, and a highlight that stays hidden; white when selected, grey
// otherwise.
class LayerItem : public Control {
    PT_NODE_COPY(LayerItem)
public:
    static constexpr const char* PATH = "scene/layer_item";
    static constexpr Color IDLE_TINT{0.7f, 0.7f, 0.7f};

    explicit LayerItem(std::string name = "LayerItem");
    static std::unique_ptr<LayerItem> create(TextureRef normal, TextureRef yellow_limb,
                                             std::shared_ptr<Font> font = {});

    std::string unique_id;
    bool is_selected = false;
    bool is_limb = false;
    TextureRef normal_texture;
    TextureRef yellow_limb_texture;

    Signal<LayerItem*> item_clicked;

    void setup(const std::string& uid, const std::string& type_name, bool limb_mode);
    void set_selected(bool state);

protected:
    bool _input(InputEvent& ev) override;

private:
    void _repaint();
};

}  // namespace pt
