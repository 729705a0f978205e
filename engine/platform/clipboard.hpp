#pragma once

#include <string>
#include <string_view>

namespace pt {

// The system clipboard, text only.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text; "" when it is empty or cannot be read.
    virtual std::string text() const = 0;
    virtual bool set_text(std::string_view text) = 0;
};

}  // namespace pt
