#pragma once

#include "engine/platform/clipboard.hpp"

namespace pt {

// The clipboard through SDL; needs SDL's video part initialised (the app window does that).
class SdlClipboard : public Clipboard {
public:
    std::string text() const override;
    bool set_text(std::string_view text) override;
};

}  // namespace pt
