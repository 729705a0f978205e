#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vector2.hpp"

namespace pt {

enum class InputType {
    PointerDown,
    PointerUp,
    PointerMove,
    PointerCancel,  // the pointer's gesture was taken away (a scroll drag, focus lost)
    LongPress,
    Pinch,
    Wheel,
    Key,
    Text,
    Action,  // a named action with no key of its own (the system back request)
};

enum class Action { None, Cancel, Submit };

enum class PointerButton { None = 0, Left = 1, Middle = 2, Right = 3 };

// One input event as the UI sees it: positions in screen units (design units from the
// visible area's top-left corner). `local` is filled in for each control that receives it.
struct InputEvent {
    InputType type = InputType::PointerMove;
    int pointer = 0;  // 0 the mouse, 1 + n the touch finger n
    bool touch = false;
    PointerButton button = PointerButton::None;
    bool button_held = false;  // for moves: the primary button (or a finger) is down
    Vector2 position;
    Vector2 relative;  // moves: change since the previous event of this pointer
    Vector2 local;
    Vector2 wheel;             // wheel steps, y positive away from the user
    float pinch_scale = 1.0f;  // pinch: distance now / distance at the previous pinch event
    int key = 0;               // SDL key code
    std::uint16_t mods = 0;
    bool pressed = true;  // key down (true) or up
    bool repeat = false;
    std::string text;  // text input, UTF-8
    Action action = Action::None;
    bool handled = false;

    bool is_press() const { return type == InputType::PointerDown; }
    bool is_primary_press() const {
        return type == InputType::PointerDown && button == PointerButton::Left;
    }
    bool is_release() const { return type == InputType::PointerUp; }
    bool is_pointer() const {
        return type == InputType::PointerDown || type == InputType::PointerUp ||
               type == InputType::PointerMove || type == InputType::PointerCancel ||
               type == InputType::LongPress;
    }
    bool is_action(Action a) const { return action == a; }
};

}  // namespace pt
