#pragma once

#include "engine/ui/containers.hpp"

namespace pt {

// The strip of main tabs: a left arrow, the list "CategoryList" and a right arrow, showing
// `items_per_page` tab buttons at a time.
class MainCategories : public HBox {
    PT_NODE_COPY(MainCategories)
public:
    explicit MainCategories(std::string name = "MainCategories") : HBox(std::move(name)) {}

    int current_page = 0;
    int items_per_page = 5;

    // Shows the buttons of the current page and hides the others.
    void update_visibility();
    void _on_arrow_left_pressed();
    void _on_arrow_right_pressed();

protected:
    void on_ready() override;
};

}  // namespace pt
