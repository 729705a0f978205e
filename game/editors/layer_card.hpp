#pragma once

#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/tween.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace pt {

class Font;

// One row of the layer menu: a picture of the item (its initial until there is one), the
// row's name, a link chip, and the idle, selected, locked and refused looks.
class LayerCard : public Control {
    PT_NODE_COPY(LayerCard)
public:
    static constexpr const char* PATH = "scene/layercard";
    static constexpr Color DIM{0.74f, 0.74f, 0.8f};
    static constexpr Color FILL{0.243f, 0.258f, 0.494f};
    static constexpr Color FILL_LIMB{1.0f, 1.0f, 1.0f};
    static constexpr Color BORDER{0.137f, 0.145f, 0.29f};
    static constexpr Color BORDER_SELECTED{0.96f, 0.56f, 0.24f};
    static constexpr Color LOCKED_TINT{0.38f, 0.38f, 0.47f};
    static constexpr Color REFUSED_TINT{1.5f, 0.7f, 0.7f};
    static constexpr Color FOUND_TINT{1.35f, 1.35f, 1.15f};
    static constexpr double REFUSED_HALF = 0.14;
    static constexpr double FOUND_HALF = 0.16;
    static constexpr Vector2 SIZE{250, 270};

    explicit LayerCard(std::string name = "LayerCard");
    // A card with its children, as the registered scene makes it.
    static std::unique_ptr<LayerCard> create(std::shared_ptr<Font> font = {});

    std::string unique_id;
    std::string display_name;
    bool is_selected = false;
    bool is_limb = false;
    bool is_locked = false;

    Signal<LayerCard*> item_clicked;

    void setup(const std::string& uid, const std::string& type_name, bool limb_mode);
    void set_thumb(TextureRef tex);
    void set_linked(bool on);
    void set_selected(bool state);
    void set_locked(bool state);
    // The refused look: a reddish pulse, out and back twice.
    void flash_blocked();
    // The search's find: a light pulse, out and back twice.
    void flash_found();

    // The tint the card rests at: locked, selected or idle.
    Color resting_tint() const;
    bool has_thumb() const;

protected:
    bool _input(InputEvent& ev) override;

private:
    void _repaint();
    void _pulse(Color peak, double half);
    std::shared_ptr<Tween> _flash;
};

}  // namespace pt
