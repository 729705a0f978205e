// The editing screen in a real window: the body panel, the link popups and the profile panel
// reached with real clicks, and an exported code read back from the X clipboard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/sdl_clipboard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/customiser/customiser_window_fixture.hpp"

// Last: the X headers behind them define macros such as None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pt {
namespace {

// What another X client reads from the clipboard selection; the window's own loop answers the
// request, so `pump` runs meanwhile.
std::optional<std::string> read_x_clipboard(const std::function<void()>& pump) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return std::nullopt;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom prop = XInternAtom(d, "PT_CLIP", False);
    XConvertSelection(d, clipboard, utf8, prop, w, CurrentTime);
    XFlush(d);
    std::optional<std::string> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        pump();
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type != SelectionNotify) continue;
            done = true;
            if (ev.xselection.property == 0) break;
            Atom type;
            int format;
            unsigned long count, left;
            unsigned char* data = nullptr;
            XGetWindowProperty(d, w, prop, 0, 1 << 24, False, AnyPropertyType, &type, &format,
                               &count, &left, &data);
            if (data) {
                out = std::string(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
        }
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return out;
}

class CustomiserWindow : public testing::CustomiserWindowFixture {
protected:
    // Codes are copied to the X clipboard, where another client reads them.
    CustomiserWindow() { clipboard = &real_clipboard; }
    // A card's link button.
    static Control* link_button(PieceCardAccess* card) {
        auto* node = dynamic_cast<Node*>(card);
        return node ? dynamic_cast<Control*>(node->find_child("LinkBtn")) : nullptr;
    }
    GameManager& game() { return w.services->game(); }

    SdlClipboard real_clipboard;
};

TEST_F(CustomiserWindow, SkinPanelAndLinkPopups) {
    enter("");
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->current_sub_category, "Skin");
    click("SkinMenuUI/box1/heightmore");
    EXPECT_GT(game().current_character_data.value("height_scale", 0.0), 0.95);
    shot("skin_panel");
    click("SkinMenuUI/randomize");
    shot("randomise_confirm");
    click("SkinMenuUI/RandomiseConfirm/PopupBG/RandomNo");

    // The Head tab's hair cards: link one with another, then open the break-link preview.
    menu()->_open_main_tab("Head");
    menu()->_open_sub_key("Hair");
    for (int i = 0; i < 3; ++i) pump();
    std::vector<PieceCardAccess*> hair;
    for (auto* c : menu()->cards())
        if (c->card_sub_category() == "Hair") hair.push_back(c);
    ASSERT_GE(hair.size(), 2u);
    game().current_character_data["linked_groups"] = Json::array();
    menu()->_update_all_link_colors();
    click(link_button(hair[0]));
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("LinkPopup"))->is_visible_in_tree());
    Node* list = menu()->get_node("LinkPopup/NinePatchRect/LinkList/OptionsList");
    ASSERT_GT(list->child_count(), 0u);
    click(dynamic_cast<Control*>(list->child(0)));
    shot("link_popup");
    click("LinkPopup/NinePatchRect/ConfirmLinkBtn");
    const Json& groups = game().current_character_data["linked_groups"];
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 2u);
    click(link_button(hair[1]));
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("DeleteLink"))->is_visible_in_tree());
    shot("break_link");
    click("DeleteLink/Box/YesUnlinkBtn");
    EXPECT_TRUE(game().current_character_data["linked_groups"].empty());
}

TEST_F(CustomiserWindow, ExportTwiceFillsTheXClipboard) {
    enter("Profile");
    ASSERT_NE(menu(), nullptr);
    click("../ProfileMenuUI/ExportButton");
    click("../ProfileMenuUI/ExportButton");
    shot("profile_panel");
    auto* shown = dynamic_cast<LineEdit*>(menu()->get_node("../ProfileMenuUI/ExportCodeDisplay"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->text().starts_with("PT2."));
    const auto read = read_x_clipboard([&] { pump(); });
    ASSERT_TRUE(read.has_value()) << "no clipboard owner answered";
    EXPECT_EQ(*read, shown->text());
}

}  // namespace
}  // namespace pt
