/*
 * Checks how signal connections begin and end: by disconnect, by a one-shot firing, by the
 * receiver's destruction, or from inside a running emission. Slots append to a journal or raise a
 * counter, which shows who ran and in what order.
 */
#include "engine/core/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

TEST(Signal, ConnectDisconnectAndOneShot) {
    pt::Signal<int, std::string> changed;
    std::vector<std::string> seen;
    const auto every = changed.connect(
        [&](int n, std::string s) { seen.push_back("every " + std::to_string(n) + s); });
    const auto once = changed.connect_once(
        [&](int n, std::string) { seen.push_back("once " + std::to_string(n)); });
    EXPECT_TRUE(changed.is_connected(every));
    EXPECT_TRUE(changed.is_connected(once));

    changed.emit(1, "a");
    // The one-shot connection is gone after its first call, so the second emission leaves no "once
    // 2".
    EXPECT_FALSE(changed.is_connected(once));
    changed.emit(2, "b");
    EXPECT_TRUE(changed.disconnect(every));
    // Disconnecting an id a second time reports false and does no harm.
    EXPECT_FALSE(changed.disconnect(every));
    changed.emit(3, "c");
    EXPECT_EQ(seen, (std::vector<std::string>{"every 1a", "once 1", "every 2b"}));
    EXPECT_EQ(changed.connection_count(), 0u);
}

TEST(Signal, FreedReceiversAreDisconnected) {
    pt::SceneTree tree;
    pt::Signal<> ping;
    int calls = 0;
    pt::Node* receiver = tree.root()->make<pt::Node>("Receiver");
    const auto id = ping.connect(receiver, [&] { ++calls; });
    ping.emit();
    EXPECT_EQ(calls, 1);

    receiver->queue_free();
    tree.step(0.1);  // destroyed at the end of this frame
    EXPECT_FALSE(ping.is_connected(id));
    EXPECT_EQ(ping.connection_count(), 0u);
    ping.emit();
    EXPECT_EQ(calls, 1);

    // A node destroyed outright counts the same.
    auto loose = std::make_unique<pt::Node>("Loose");
    ping.connect_once(loose.get(), [&] { ++calls; });
    // This node was not in a tree, so its destruction alone has to end the connection, with no
    // frame in between.
    loose.reset();
    ping.emit();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, SlotsMayChangeOrDestroyTheSignalWhileItEmits) {
    auto signal = std::make_unique<pt::Signal<>>();
    std::vector<std::string> seen;
    pt::ConnectionId second = 0;
    // The slot captures second by reference because that id is assigned after this connection is
    // made.
    signal->connect([&] {
        seen.push_back("first");
        signal->disconnect(second);                        // takes effect at once
        signal->connect([&] { seen.push_back("late"); });  // runs from the next emission
    });
    second = signal->connect([&] { seen.push_back("second"); });
    signal->emit();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));

    seen.clear();
    auto doomed = std::make_unique<pt::Signal<>>();
    doomed->connect([&] {
        seen.push_back("killer");
        // This destroys the signal during its own emission. The emission has to stop there, which
        // is why "after" is not recorded.
        doomed.reset();
    });
    doomed->connect([&] { seen.push_back("after"); });
    doomed->emit();
    EXPECT_EQ(seen, (std::vector<std::string>{"killer"}));
}

}  // namespace
