#pragma once

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/ui/style.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace pt {

class Control;
class DropDown;
class Font;
class LineEdit;
class Node;
class ScreenFit;
class TextureLoader;

// The game's shared look: palette, bold font, drop-down lists, name fields, scroll bars, page
// pills, and the art and layout of every delete-confirm popup. Each look-making call gives a
// new box, so restyling one control never changes another. Every operation does nothing for
// a null argument.
class UIStyle {
public:
    static constexpr Color INK{0.176f, 0.204f, 0.455f};
    static constexpr Color CARD{0.976f, 0.98f, 1.0f};
    static constexpr Color CARD_BORDER{0.329f, 0.322f, 0.667f};
    static constexpr Color HILITE{0.769f, 0.796f, 0.937f};
    static constexpr Color PAGE_FILL{0.835f, 0.851f, 0.941f};
    static constexpr Color FIELD_FOCUS_FILL{0.937f, 0.949f, 1.0f};
    static constexpr Color SCROLL_TRACK{0.176f, 0.204f, 0.455f, 0.13f};
    static constexpr Color SCROLL_GRABBER{0.96f, 0.56f, 0.24f};
    static constexpr Color SCROLL_GRABBER_HOVER{0.98f, 0.68f, 0.36f};
    static constexpr Color DELETE_DARK_FILL{0.0f, 0.0f, 0.0f, 0.5529412f};

    static constexpr const char* FONT_PATH = "Fonts/Nunito-Bold.ttf";
    static constexpr int DROP_FONT_SIZE = 26;
    static constexpr float DROP_ROW_SEPARATION = 8;
    static constexpr float DROP_MAX_HEIGHT = 560;
    static constexpr const char* NAME_FIELD_GROUP = "NameField";
    static constexpr float FIELD_RADIUS = 26;
    static constexpr float FIELD_BORDER = 5;
    static constexpr float SCROLL_WIDTH = 14;

    static constexpr std::array<std::string_view, 7> DELETE_POPUP_NAMES = {
        "DeleteSlotPopup", "ClearConfirmPopup", "DeleteConfirm", "ClearConfirm",
        "DeleteBoxPopup",  "StageDeletePopup",  "ResetConfirm"};
    static constexpr std::array<std::string_view, 1> CENTRED_DELETE_POPUPS = {"StageDeletePopup"};
    static constexpr const char* DELETE_ART = "Textures/mainui/uimenus/studio/deletepopup.png";
    static constexpr const char* DELETE_YES_TEX = "Textures/mainui/uimenus/deleteframe.png";
    static constexpr const char* DELETE_NO_TEX = "Textures/mainui/uimenus/studio/framcancel.png";
    static constexpr Vector2 DELETE_BOX_POS{828, 352};
    static constexpr Vector2 DELETE_BOX_SIZE{982.9124f, 436};
    static constexpr Vector2 DELETE_DARK_POS{706, -11};
    static constexpr Vector2 DELETE_DARK_SIZE{1228, 1096};
    static constexpr Vector2 DELETE_YES_POS{54, 249};
    static constexpr Vector2 DELETE_NO_POS{504.4385f, 249};
    static constexpr Vector2 DELETE_BUTTON_SIZE{424.334f, 139.18f};

    static constexpr const char* MARKED_META = "_ui_marked";
    static constexpr const char* FIELD_META = "_ui_field";

    // Where the kit finds the margin and the packaged pictures; the services set them.
    static void use_services(ScreenFit* fit, TextureLoader* pictures);
    static Vector2 pad();

    // The shared bold font, or none when its file is missing.
    static std::shared_ptr<Font> font();
    static void style_popup(DropDown* pop, bool bullets = true);
    static void mark_current(DropDown* pop, std::function<int()> idx_source);
    static void style_dropdown(DropDown* ob, bool bullets = true);
    static FlatBox input_box(bool focused = false);
    static void style_input(LineEdit* le);
    static void style_scrollbars(Node* node);
    static FlatBox page_box();
    static bool is_delete_popup(std::string_view name);
    static void conform_delete_popup(Control* popup);
    static void conform_all_delete_popups(Node* from);
};

}  // namespace pt
