#pragma once

#include "engine/core/signal.hpp"

#include <string>

namespace pt {

class GachaAsset;

// Carries signals between widgets that do not know each other. Holds no state: a signal
// with no listener is simply lost. One instance lives for the whole run (see instance()).
class SignalBus {
public:
    SignalBus() = default;
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // The colours of this very art-piece record changed (listeners compare by identity).
    Signal<const GachaAsset&> asset_colours_updated;
    // Open the adjust panel for the item of the active record with this unique id.
    Signal<const std::string&> adjustment_requested;
    // The player switched the chest look of the active record; piece cards redraw.
    Signal<bool> chest_toggle_changed;

    // The bus the running game uses; main.cpp installs it. Null until then.
    static SignalBus* instance();
    static void set_instance(SignalBus* bus);
};

}  // namespace pt
