#pragma once

#include "engine/platform/clipboard.hpp"

namespace pt {

// A clipboard held in memory; `readable = false` acts like a clipboard that cannot be read.
class FakeClipboard : public Clipboard {
public:
    std::string text() const override { return readable ? contents : std::string(); }
    bool set_text(std::string_view text) override {
        if (!writable) return false;
        contents = text;
        return true;
    }

    std::string contents;
    bool readable = true;
    bool writable = true;
};

}  // namespace pt
