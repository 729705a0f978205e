/*
 * Checks that app notices such as pause, low memory and close requests reach the right callbacks
 * in the right order. A close request runs its own listeners first and then raises quit. Listeners
 * may come and go while a notice is being delivered, and one tied to a node ends with that node.
 */
#include "engine/platform/app_notices.hpp"

#include "engine/core/node.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace pt {
namespace {

TEST(AppNotices, CloseRunsEverySaveCallbackBeforeTheAppQuits) {
    AppNotices notices;
    std::vector<std::string> order;
    // The quit listener is connected before the saving ones, so its last place in the journal
    // cannot come from the order of connecting.
    notices.on_quit([&] {
        EXPECT_TRUE(notices.quit_requested());
        order.push_back("quit");
    });
    notices.on_close_request([&] {
        EXPECT_FALSE(notices.quit_requested());
        order.push_back("save studio");
    });
    notices.on_close_request([&] { order.push_back("save settings"); });

    EXPECT_FALSE(notices.quit_requested());
    notices.raise_close_request();

    EXPECT_EQ(order, (std::vector<std::string>{"save studio", "save settings", "quit"}));
    EXPECT_TRUE(notices.quit_requested());
}

TEST(AppNotices, EachNoticeReachesOnlyItsOwnListeners) {
    AppNotices notices;
    std::vector<std::string> heard;
    notices.on_low_memory([&] { heard.push_back("low memory"); });
    notices.on_pause([&] { heard.push_back("pause"); });
    notices.on_focus_lost([&] { heard.push_back("focus lost"); });
    notices.on_back_request([&] { heard.push_back("back"); });

    // The notices are raised in another order than their listeners were connected, so the journal
    // has to follow the raising.
    notices.raise_back_request();
    notices.raise_pause();
    notices.raise_low_memory();
    notices.raise_focus_lost();

    EXPECT_EQ(heard, (std::vector<std::string>{"back", "pause", "low memory", "focus lost"}));
    EXPECT_FALSE(notices.quit_requested());
}

TEST(AppNotices, DisconnectingDuringANoticeIsSafe) {
    AppNotices notices;
    int first = 0, second = 0, late = 0;
    AppNotices::Id second_id = 0;
    // The lambda refers to both ids but runs at raise time, when both have been assigned.
    AppNotices::Id first_id = notices.on_pause([&] {
        ++first;
        notices.disconnect(first_id);   // removes itself while running
        notices.disconnect(second_id);  // and a listener not yet reached
        notices.on_pause([&] { ++late; });
    });
    second_id = notices.on_pause([&] { ++second; });

    notices.raise_pause();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);  // added during the notice: waits for the next one
    EXPECT_FALSE(notices.is_connected(first_id));

    notices.raise_pause();
    // The first listener removed itself, and the one it added during the first notice now gets its
    // first call.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

TEST(AppNotices, ListenerOwnedByAFreedNodeIsNeverCalled) {
    AppNotices notices;
    int saves = 0;
    auto studio = std::make_unique<Node>("Studio");
    const auto id = notices.on_close_request([&] { ++saves; }, studio.get());
    notices.on_close_request([&] { ++saves; });  // no owner: stays
    EXPECT_TRUE(notices.is_connected(id));
    // Destroying the node is all it takes to disconnect its listener, so the count below comes
    // from the ownerless one.
    studio.reset();
    EXPECT_FALSE(notices.is_connected(id));
    notices.raise_close_request();
    EXPECT_EQ(saves, 1);
}

TEST(AppNotices, EmptyCallbackIsNotConnected) {
    AppNotices notices;
    // An id of 0 stands for no connection.
    EXPECT_EQ(notices.on_pause(nullptr), 0u);
    notices.raise_pause();  // must not call an empty function
    // An id that was not handed out is ignored.
    notices.disconnect(12345);
}

}  // namespace
}  // namespace pt
