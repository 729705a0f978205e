#pragma once

// Whose wardrobe the outfit lists show: a card for the shared wardrobe and one per occupied
// save slot, six a page, the current choice marked. A pick closes the popup and hands the slot
// number (0 = shared) to the caller, who keeps it; Close and Escape hand back nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

class GameManager;
class ScreenRegistry;

class WardrobeOwnerPopup : public Control {
    PT_NODE_COPY(WardrobeOwnerPopup)
public:
    static constexpr const char* PATH = "scene/wardrobeowner";
    static constexpr int PER_PAGE = 6;
    static constexpr Vector2 CARD_SIZE{194, 236};
    static constexpr float ICON_INSET = 12;
    static constexpr float NAME_BAND = 42;
    static constexpr int NAME_SIZE = 24;
    static constexpr Vector2 PAGE_PILL{114, 94};
    static constexpr const char* CARD_SELECTED_FROM = "pressed";
    static constexpr const char* CARD_NORMAL_FROM = "normal";

    explicit WardrobeOwnerPopup(std::string name = "WardrobeOwnerPopup");

    GameManager* game = nullptr;  // the slots it lists
    TextureRef empty_slot_tex;    // the shared wardrobe's picture

    void open(int current, std::function<void(int)> on_pick);
    void close();
    int current() const { return _current; }
    int page() const { return _page; }
    const std::vector<int>& entries() const { return _entries; }

    void _rebuild();
    void _on_card(int slot);
    void _prev_page();
    void _next_page();

    static std::unique_ptr<Node> build(class ScreenContext& context);

protected:
    void on_ready() override;

private:
    void _add_card(Node* grid, int slot);
    std::vector<int> _entries;
    int _current = 0;
    int _page = 0;
    std::function<void(int)> _on_pick;
    UiInputListener _cancel{&UiInput::before_controls};
};

}  // namespace pt
