/*
 * Keeps one unowned pointer to the installed bus, which that bus clears when it is destroyed.
 */
#include "game/character/signal_bus.hpp"

namespace pt {

namespace {
SignalBus* g_bus = nullptr;
}  // namespace

SignalBus::~SignalBus() {
    if (g_bus == this) g_bus = nullptr;
}

SignalBus* SignalBus::instance() {
    return g_bus;
}

void SignalBus::set_instance(SignalBus* bus) {
    g_bus = bus;
}

}  // namespace pt
