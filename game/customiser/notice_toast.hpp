#pragma once

#include <memory>
#include <string>

#include "engine/ui/label.hpp"

namespace pt {

class Node;
class Tween;

// The screen's one fading notice: in over 0.18 s, held 2.6 s, out over 0.35 s, then hidden.
// A new notice stops the sequence still running, so every notice gets its whole time.
class NoticeToast : public Label {
    PT_NODE_COPY(NoticeToast)
public:
    static constexpr double FADE_IN = 0.18;
    static constexpr double HOLD = 2.6;
    static constexpr double FADE_OUT = 0.35;

    NoticeToast();
    void show_notice(const std::string& msg);
    // The label under `host`, made on first use; null without a host.
    static NoticeToast* notice(Node* host, const std::string& msg);

private:
    std::shared_ptr<Tween> _sequence;
};

}  // namespace pt
