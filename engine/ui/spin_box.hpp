#pragma once

#include "engine/ui/button.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/range.hpp"

namespace pt {

// A number with a field and two arrow buttons. The field's submit (and losing the focus)
// parses the typed number; the value is clamped and snapped like any range.
class SpinBox : public Range {
    PT_NODE_COPY(SpinBox)
public:
    explicit SpinBox(std::string name = {});
    LineEdit* line_edit() const { return _field; }
    Button* up_button() const { return _up; }
    Button* down_button() const { return _down; }
    std::string suffix;
    int decimals = 0;
    // Shows the value in the field.
    void refresh_text();

protected:
    SpinBox(const SpinBox& o);
    void on_ready() override;
    Vector2 _content_min_size() const override;
    void _layout_children() override;

private:
    void _wire();
    void _apply_text(const std::string& t);
    LineEdit* _field = nullptr;
    Button* _up = nullptr;
    Button* _down = nullptr;
    bool _wired = false;
};

}  // namespace pt
