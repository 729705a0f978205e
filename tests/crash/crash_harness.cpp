#include "tests/crash/crash_harness.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace pt::testing {

namespace fs = std::filesystem;

FolderState read_folder_state(const fs::path& root) {
    FolderState state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            state[name] = FOLDER_MARK;
        } else {
            state[name] = read_text(entry.path());
        }
    }
    return state;
}

void restore_folder_state(const fs::path& root, const FolderState& state) {
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        fs::remove_all(entry.path());
    }
    // Map order puts every folder before what it holds.
    for (const auto& [name, bytes] : state) {
        if (bytes == FOLDER_MARK) {
            fs::create_directories(root / name);
        } else {
            std::ofstream(root / name, std::ios::binary) << bytes;
        }
    }
}

CrashWorld::CrashWorld() {
    // The packaged rule tables, so a start logs nothing of its own.
    const char* packaged = std::getenv("PIPATAVI_DATA_DIR");
    for (const char* table :
         {"render_order.json", "copy_scopes.json", "skin_accessory_mounts.json"}) {
        const std::string text = read_text(fs::path(packaged ? packaged : "data") / "data" / table);
        fx.write_data_table(table, text);
    }
}

Game CrashWorld::start() {
    Game game;
    game.manager = fx.start();
    game.settings.emplace(audio, Settings::Folders{fx.data.path(), user()});
    game.palettes.emplace(user() / "palettes.json");
    game.palettes->load();
    return game;
}

namespace {

// Runs the kind's save in a child whose arm step is `arm`. `watch`, when given, runs here
// meanwhile with the child's pid and a pipe's read end that gets one byte when the child arms,
// another when its save returns, and end of file when it exits. Gives whether the child died of
// SIGKILL.
bool save_in_child(CrashWorld& world, const SaveKind& kind, const std::function<void()>& arm,
                   const std::function<void(pid_t, int)>& watch = {}) {
    int armed[2] = {-1, -1};
    if (watch && ::pipe(armed) != 0) {
        ADD_FAILURE() << "pipe failed";
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    if (child == 0) {
        if (watch) ::close(armed[0]);
        // Every child saves from the same clock and seed, whatever the starts between used.
        FakeTimeSource clock = world.clock;
        ScopedTimeSource clock_scope(clock);
        SeededRandom random(7);
        ScopedRandomSource random_scope(random);
        const auto tell = [&] {
            const char byte = 1;
            if (watch) (void)!::write(armed[1], &byte, 1);
        };
        kind.save(world, [&] {
            arm();
            tell();
        });
        // A second byte: the save has returned.
        tell();
        Files::set_kill_at_step(std::nullopt);
        ::_exit(0);
    }
    if (watch) {
        ::close(armed[1]);
        watch(child, armed[0]);
        ::close(armed[0]);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "the child was lost";
        return false;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << kind.name << ": the save ended with status " << status;
    return false;
}

// Killed at `step` when one is given.
bool save_in_child(CrashWorld& world, const SaveKind& kind, std::optional<unsigned> step) {
    return save_in_child(world, kind, [step] {
        if (step) Files::set_kill_at_step(*step);
    });
}

// Whether the child armed (or its save returned, the second time); false at the child's end.
bool wait_until_armed(int armed) {
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(armed, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1;
}

std::string shown(const std::optional<std::string>& bytes) {
    if (!bytes) return "<absent>";
    if (bytes->size() > 200) return bytes->substr(0, 200) + "...";
    return *bytes;
}

std::optional<std::string> version_in(const FolderState& state, const std::string& name) {
    auto found = state.find(name);
    return found == state.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Every file of `now` must be its old or its new version; none may be a leftover.
void check_versions(const FolderState& before, const FolderState& after, const FolderState& now) {
    std::set<std::string> names;
    for (const FolderState* state : {&before, &after, &now}) {
        for (const auto& entry : *state) names.insert(entry.first);
    }
    for (const std::string& name : names) {
        const std::optional<std::string> current = version_in(now, name);
        const std::optional<std::string> old = version_in(before, name);
        const std::optional<std::string> fresh = version_in(after, name);
        EXPECT_TRUE(current == old || current == fresh)
            << name << " is neither its old nor its new version:\n  now: " << shown(current)
            << "\n  old: " << shown(old) << "\n  new: " << shown(fresh);
        const std::string file = fs::path(name).filename().string();
        if (!current) continue;
        EXPECT_FALSE(Files::temporary_owner(file)) << "left over: " << name;
        EXPECT_FALSE(file.ends_with(".bad")) << "kept aside: " << name;
        EXPECT_NE(file, GameManager::SWAP_FILE) << "left over: " << name;
    }
}

// After a kill: the next start logs no problem and leaves every file old or new, and the
// kind's own check holds.
void check_next_start(CrashWorld& world, const SaveKind& kind, const FolderState& before,
                      const FolderState& after) {
    LogCapture log;
    Game game = world.start();
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    check_versions(before, after, read_folder_state(world.user()));
    if (kind.check) kind.check(world, game);
}

// The old state as a start leaves it, and the new one as a start after the whole save leaves
// it; `whole` runs the save through.
std::pair<FolderState, FolderState> old_and_new(CrashWorld& world, const SaveKind& kind,
                                                const std::function<void()>& whole) {
    kind.prepare(world);
    // So the checks see only what the save changed.
    if (!kind.save_is_a_start) world.start();
    FolderState before = read_folder_state(world.user());
    whole();
    world.start();
    FolderState after = read_folder_state(world.user());
    EXPECT_TRUE(before != after) << kind.name << ": the save changed nothing";
    return {std::move(before), std::move(after)};
}

}  // namespace

CrashRun run_crash_steps(const SaveKind& kind) {
    CrashRun run;
    CrashWorld world;
    // Named, not bound: lambdas below capture them.
    const std::pair<FolderState, FolderState> states =
        old_and_new(world, kind, [&] { EXPECT_FALSE(save_in_child(world, kind, std::nullopt)); });
    const FolderState& before = states.first;
    const FolderState& after = states.second;
    if (::testing::Test::HasFailure()) return run;

    // Kills at `step`, then checks the next start; whether the child was killed.
    const auto kill_and_check = [&](unsigned step) {
        restore_folder_state(world.user(), before);
        const bool killed = save_in_child(world, kind, step);
        SCOPED_TRACE(kind.name + ", killed at step " + std::to_string(step));
        check_next_start(world, kind, before, after);
        ++run.checked;
        if (killed) ++run.kills;
        return killed;
    };
    unsigned step = 1;
    unsigned last_killed = 0;
    while (kill_and_check(step)) {
        if (::testing::Test::HasFailure()) return run;
        if (step > 20000) {
            ADD_FAILURE() << kind.name << ": the save never ran through";
            return run;
        }
        last_killed = step;
        step += step < kind.every_step_up_to ? 1 : kind.stride;
    }
    // Past the stride: the steps between the last kill and the end, each in turn.
    for (unsigned tail = last_killed + 1; tail < step && !::testing::Test::HasFailure(); ++tail) {
        kill_and_check(tail);
    }
    restore_folder_state(world.user(), before);
    save_in_child(world, kind, std::nullopt);
    world.start();
    // After the last run the folder holds the new state, as a finished save leaves it.
    EXPECT_TRUE(read_folder_state(world.user()) == after) << kind.name << ": not the new state";
    return run;
}

int random_kill_count(int fallback) {
    const char* given = std::getenv("PIPATAVI_CRASH_KILLS");
    if (given == nullptr || *given == '\0') return fallback;
    return std::max(0, std::atoi(given));
}

CrashRun run_random_kills(const SaveKind& kind, int kills, std::uint64_t seed) {
    using Clock = std::chrono::steady_clock;
    CrashRun run;
    CrashWorld world;
    // How long the save takes from its arm step until it returns, run through once.
    Clock::duration span{};
    const auto timed = [&](pid_t, int armed) {
        if (!wait_until_armed(armed)) return;
        const Clock::time_point armed_at = Clock::now();
        wait_until_armed(armed);
        span = Clock::now() - armed_at;
    };
    const std::pair<FolderState, FolderState> states = old_and_new(world, kind, [&] {
        EXPECT_FALSE(save_in_child(
            world, kind, [] {}, timed));
    });
    const FolderState& before = states.first;
    const FolderState& after = states.second;
    if (::testing::Test::HasFailure()) return run;
    // The first save also warms what the later ones find ready (pictures, fonts, the screens'
    // layouts), so it may take many times as long: the span is the quickest of a few, or most
    // kills would come after the save has returned.
    for (int again = 0; again < 2; ++again) {
        const Clock::duration so_far = span;
        restore_folder_state(world.user(), before);
        save_in_child(
            world, kind, [] {}, timed);
        span = std::min(span, so_far);
    }

    std::mt19937_64 moments(seed);
    // A little past the end too, so the last steps are as likely to be hit as the first.
    std::uniform_int_distribution<long long> pick(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(span).count() * 5 / 4);
    for (int n = 0; n < kills && !::testing::Test::HasFailure(); ++n) {
        restore_folder_state(world.user(), before);
        const std::chrono::nanoseconds delay(pick(moments));
        bool mid_save = false;
        const auto kill_later = [&](pid_t child, int armed) {
            if (!wait_until_armed(armed)) return;
            // Spins rather than sleeps: a save's steps are microseconds apart.
            const Clock::time_point at = Clock::now() + delay;
            while (Clock::now() < at) {
            }
            ::kill(child, SIGKILL);
            // No second byte: the kill came before the save returned.
            mid_save = !wait_until_armed(armed);
        };
        const bool killed = save_in_child(
            world, kind, [] {}, kill_later);
        SCOPED_TRACE(kind.name + ", killed " + std::to_string(delay.count()) +
                     " ns after the save began");
        check_next_start(world, kind, before, after);
        ++run.checked;
        if (killed && mid_save) ++run.kills;
    }
    return run;
}

}  // namespace pt::testing
