#pragma once

// Whether an open popup covers the editing screen's View button as a player meets it: all of
// it drawn after the button, and the tap at the button's place taken by the popup where it
// lies over that place (and by the button where it does not).

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/draw_list.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt::testing {

inline ::testing::AssertionResult covers_view_button(Control& eye, Control& popup,
                                                     const UiInput& ui) {
    auto within = [](const Node& top, const Node* n) { return n == &top || top.is_ancestor_of(n); };
    const std::vector<DrawItem> drawn = build_draw_list(*eye.parent());
    std::size_t eye_last = 0, popup_first = drawn.size();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (within(eye, drawn[i].node)) eye_last = i;
        if (within(popup, drawn[i].node) && i < popup_first) popup_first = i;
    }
    if (popup_first == drawn.size())
        return ::testing::AssertionFailure() << popup.name() << " draws nothing";
    if (popup_first < eye_last)
        return ::testing::AssertionFailure() << "the View button draws over " << popup.name();
    const Vector2 at = eye.local_to_screen(eye.size() * 0.5f);
    const Control* hit = ui.control_at(at);
    if (popup.has_point(popup.screen_to_local(at))) {
        if (!hit || !within(popup, hit))
            return ::testing::AssertionFailure()
                   << "a tap on " << popup.name() << " reaches " << (hit ? hit->name() : "nothing");
    } else if (hit != &eye) {
        return ::testing::AssertionFailure()
               << "the View button is out of reach beside " << popup.name();
    }
    return ::testing::AssertionSuccess();
}

// Shows each popup at a path from `menu` (MenuUI) in turn, runs `frame`, and checks that it
// covers the View button beside `menu`.
inline void expect_popups_cover_view_button(Node& menu, std::initializer_list<const char*> paths,
                                            const UiInput& ui, const std::function<void()>& frame) {
    auto* eye = dynamic_cast<Control*>(menu.get_node("../Eye"));
    ASSERT_NE(eye, nullptr);
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        auto* popup = dynamic_cast<Control*>(menu.get_node(path));
        ASSERT_NE(popup, nullptr);
        popup->set_shown(true);
        frame();
        EXPECT_TRUE(covers_view_button(*eye, *popup, ui));
        popup->set_shown(false);
    }
}

}  // namespace pt::testing
