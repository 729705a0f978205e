/*
 * Pages a strip of tab buttons: an arrow press moves the page number within its bounds, then one
 * pass over the list shows that page's slice and hides the rest.
 */
#include "game/customiser/main_categories.hpp"

#include "engine/ui/button.hpp"

namespace pt {

void MainCategories::on_ready() {
    if (auto* left = dynamic_cast<BaseButton*>(find_child("ArrowLeft")))
        left->pressed.connect(this, [this] { _on_arrow_left_pressed(); });
    if (auto* right = dynamic_cast<BaseButton*>(find_child("ArrowRight")))
        right->pressed.connect(this, [this] { _on_arrow_right_pressed(); });
    update_visibility();
}

void MainCategories::update_visibility() {
    Node* list = find_child("CategoryList");
    if (!list) return;
    const int per = items_per_page < 1 ? 1 : items_per_page;
    int index = 0;
    for (const auto& child : list->children())
        if (auto* c = dynamic_cast<Control*>(child.get())) {
            // With five per page, page 1 shows indexes 5 to 9.
            c->set_shown(index >= current_page * per && index < (current_page + 1) * per);
            ++index;
        }
}

void MainCategories::_on_arrow_left_pressed() {
    if (current_page <= 0) return;
    --current_page;
    update_visibility();
}

void MainCategories::_on_arrow_right_pressed() {
    Node* list = find_child("CategoryList");
    const int count = list ? int(list->child_count()) : 0;
    const int per = items_per_page < 1 ? 1 : items_per_page;
    // The last page is (count - 1) / per: at five per page, 10 tabs stop at page 1 and 11 at page
    // 2.
    if (count == 0 || current_page >= (count - 1) / per) return;
    ++current_page;
    update_visibility();
}

}  // namespace pt
