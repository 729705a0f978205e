/*
 * Checks that SignalBus passes listeners the emitted object itself, keeps nothing for those who
 * connect later, and clears the shared instance when the registered bus is destroyed. The instance
 * is process-wide, so each test registers a bus of its own first.
 */
#include "game/character/signal_bus.hpp"
#include "game/assets/gacha_asset.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

TEST(SignalBus, CarriesTheVeryRecordAndTheItemIdToListeners) {
    SignalBus bus;
    SignalBus::set_instance(&bus);
    EXPECT_EQ(SignalBus::instance(), &bus);

    GachaAsset shown, other;
    const GachaAsset* heard = nullptr;
    bus.asset_colours_updated.connect([&](const GachaAsset& asset) { heard = &asset; });
    bus.asset_colours_updated.emit(shown);
    EXPECT_EQ(heard, &shown);  // cards compare by identity, not by content
    bus.asset_colours_updated.emit(other);
    EXPECT_EQ(heard, &other);

    bus.adjustment_requested.emit("Shirt_1");  // nobody listens: simply lost
    std::vector<std::string> requests;
    bus.adjustment_requested.connect([&](const std::string& id) { requests.push_back(id); });
    bus.adjustment_requested.emit("Shirt_2");
    EXPECT_EQ(requests, std::vector<std::string>{"Shirt_2"});
}

TEST(SignalBus, AFreedBusLeavesNoInstanceBehind) {
    {
        SignalBus bus;
        // The bus leaves scope while registered; if its destructor did not reset the pointer,
        // instance() would dangle.
        SignalBus::set_instance(&bus);
    }
    EXPECT_EQ(SignalBus::instance(), nullptr);
}

}  // namespace
}  // namespace pt
