#pragma once

// The details card of one saved item: title, picture, an editable name, the kind and date
// lines, and Apply, Update (for items that can be updated), Delete and Close. Update and
// Delete ask first. The popup knows nothing of the item: the caller's info carries the texts,
// the picture and one callback per action, and a changed name is committed whenever it closes.

#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/collections/saved_items.hpp"

namespace pt {

class Label;
class LineEdit;
class ScreenContext;

class SavedPopup : public Control {
    PT_NODE_COPY(SavedPopup)
public:
    static constexpr const char* PATH = "scene/savedpopup";
    // The title the popup makes itself when its scene has none, in the panel's units.
    static constexpr RectF TITLE_BAND{{20, 5}, {1040, 114}};
    static constexpr Color TITLE_FILL{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color TITLE_OUTLINE{0.278f, 0.275f, 0.576f, 1.0f};
    static constexpr int TITLE_SIZE = 45;
    static constexpr int TITLE_OUTLINE_SIZE = 12;
    // Where the Delete button stands while Update shows (a key on the button).
    static constexpr const char* HOME_Y_KEY = "home_y";

    explicit SavedPopup(std::string name = "SavedPopup");
    // The popup's scene: the dim, the panel with its picture well, name field, kind and date
    // lines and buttons, and the update question. The title and the delete question are made
    // by the popup itself.
    static std::unique_ptr<SavedPopup> create(std::string name = "SavedPopup");
    static std::unique_ptr<Node> build(ScreenContext& context);

    void open(SavedItemInfo info);
    void close();
    bool is_open() const { return _state.is_open() && visible(); }
    const SavedPopupState& state() const { return _state; }
    Signal<> closed;

    void _on_apply();
    void _on_update();
    void _on_delete();
    void _on_confirm_yes();
    void _on_confirm_no();
    void _on_name_submitted(const std::string& text);
    void _commit_rename();
    static std::string _created_text(std::int64_t unix_seconds) {
        return made_date_text(unix_seconds);
    }
    void _show_confirm(bool deleting);
    void _ensure_delete_box();
    void _ensure_title();

protected:
    void on_ready() override;

private:
    std::string _field_text() const;
    void _set_label(std::string_view path, const std::string& text);
    void _seat_delete_button(bool update_shows);
    void _hide_confirm();

    SavedPopupState _state;
    UiInputListener _cancel{&UiInput::unhandled};
    bool _wired = false;
    bool _box_wired = false;
};

}  // namespace pt
