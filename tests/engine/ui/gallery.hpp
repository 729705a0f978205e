#pragma once

#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/popup_panel.hpp"
#include "engine/ui/scroll_area.hpp"

namespace pt::testing {

// Every control of the kit on one design-area screen, for screenshots and window tests.
struct Gallery {
    Control* root = nullptr;
    Button* button = nullptr;
    Button* toggle = nullptr;
    LineEdit* field = nullptr;
    ScrollArea* scroll = nullptr;
    std::vector<Button*> scroll_rows;
    DropDown* dropdown = nullptr;
    PopupPanel* popup = nullptr;
    Button* popup_opener = nullptr;
};

Gallery build_gallery(Node& parent);

}  // namespace pt::testing
