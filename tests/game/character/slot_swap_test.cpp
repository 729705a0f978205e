/*
 * Checks that swapping two character slots survives being cut off. One test forks a child that is
 * killed at a growing file-system step, then starts again over the same user folder; the other
 * plants a swap file by hand, first a whole one, then broken ones. Both rely on the next start to
 * finish the swap or set its file aside, and judge by the slot files on disk.
 */
#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/service_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace pt {
namespace {

using testing::ServiceFixture;

// A multiset ignores which slot holds whom but counts duplicates: {"Bo", "Bo"} fails, while
// swapped and unswapped both pass.
std::multiset<std::string> names_in(const ServiceFixture& fx, int a, int b) {
    return {get_string(fx.slot_json(a), "profile_name"),
            get_string(fx.slot_json(b), "profile_name")};
}

bool leftovers(const ServiceFixture& fx) {
    const std::vector<std::string> names = fx.user_files();
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.find(".tmp-") != std::string::npos || name == GameManager::SWAP_FILE;
    });
}

// A child process swaps slots 2 and 5 and is killed at its n-th file-system step, for every n
// until the swap runs through; after each kill a fresh start must show both characters, one in
// each slot, and nothing left over.
TEST(SlotSwap, AKillAtAnyStepLosesNeitherCharacter) {
    ServiceFixture fx;
    fx.start();
    const std::multiset<std::string> both = {"Bo", "Eno"};
    ASSERT_EQ(names_in(fx, 2, 5), both);
    int kills = 0;
    for (unsigned step = 1;; ++step) {
        ASSERT_LT(step, 200u) << "the swap never ran through";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto gm = fx.start();
            gm->load_slot(5);
            // Armed only after the start and the load, so step 1 is the first step of the swap
            // itself.
            Files::set_kill_at_step(step);
            gm->swap_slots(2, 5);
            // _exit skips destructors and exit handlers, so the child does not run the test
            // program's own shutdown.
            Files::set_kill_at_step(std::nullopt);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // Any other ending, such as a crash or a failure code, would otherwise pass for a kill.
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << step;

        // Must exist before the start, whose warnings it collects.
        LogCapture log;
        auto gm = fx.start();
        EXPECT_EQ(names_in(fx, 2, 5), both) << "killed at step " << step;
        EXPECT_FALSE(leftovers(fx)) << "killed at step " << step;
        EXPECT_EQ(log.warnings(), std::vector<std::string>{}) << "killed at step " << step;
        // Comes after the checks, so the swap that ran through is checked too.
        if (!killed) break;
        ++kills;
    }
    EXPECT_GE(kills, 13);  // four steps for each of three writes, and the removal
}

TEST(SlotSwap, AStartFinishesASwapItFindsAndKeepsABrokenOneAside) {
    ServiceFixture fx;
    {
        auto gm = fx.start();
        Json two = gm->peek_slot(2);
        Json five = gm->peek_slot(5);
        two["rev"] = 40;
        five["rev"] = 41;
        // The records are crossed: slot 2 receives Eno with rev 41, so the save below must write
        // 42.
        const Json swap = {{"slots", {2, 5}}, {"records", {five, two}}};
        testing::write_text(fx.user.path() / GameManager::SWAP_FILE, write_json(swap));
    }
    {
        auto gm = fx.start();
        EXPECT_EQ(get_string(fx.slot_json(2), "profile_name"), "Eno");
        EXPECT_EQ(get_string(fx.slot_json(5), "profile_name"), "Bo");
        EXPECT_FALSE(Files::exists(fx.user.path() / GameManager::SWAP_FILE));
        // The counters go on from the finished swap.
        Json& record = gm->load_slot(2);
        record["profile_name"] = "Edited";
        ASSERT_TRUE(gm->save_current_slot());
        EXPECT_EQ(get_int(fx.slot_json(2), "rev", 0), 42);
    }
    // Cut-off JSON, the same slot twice, and an empty record. Each round also has to replace the
    // .bad file of the round before.
    for (const char* broken : {"{", R"({"slots":[2,2],"records":[{"a":1},{"b":2}]})",
                               R"({"slots":[2,5],"records":[{},{"b":2}]})"}) {
        SCOPED_TRACE(broken);
        testing::write_text(fx.user.path() / GameManager::SWAP_FILE, broken);
        LogCapture log;
        auto gm = fx.start();
        EXPECT_EQ(log.warnings(),
                  std::vector<std::string>{"pending_swap.json was unreadable; the "
                                           "file was kept as pending_swap.json.bad"});
        EXPECT_EQ(testing::read_text(fx.user.path() / "pending_swap.json.bad"), broken);
        EXPECT_EQ(get_string(fx.slot_json(2), "profile_name"), "Edited");
    }
}

}  // namespace
}  // namespace pt
