#pragma once

#include "engine/platform/audio.hpp"
#include "engine/platform/fake_audio_backend.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"
#include "game/character/game_manager.hpp"
#include "game/editors/palette_store.hpp"
#include "game/shell/settings.hpp"
#include "tests/game/character/service_fixture.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pt::testing {

// Every file and folder under a folder, by path relative to it: a file's bytes, or FOLDER.
using FolderState = std::map<std::string, std::string>;
inline const std::string FOLDER_MARK = "<folder>";

FolderState read_folder_state(const std::filesystem::path& root);
// Empties `root` and puts the state back in it.
void restore_folder_state(const std::filesystem::path& root, const FolderState& state);

// What a start of the game reads and writes in the per-user folder: the character service (the
// temporary sweep, a cut-short swap, missing slots, the collections), the settings and the
// palette file.
struct Game {
    std::unique_ptr<GameManager> manager;
    std::optional<Settings> settings;
    std::optional<PaletteStore> palettes;
};

// One per-user folder and the services over it, with a fixed clock and seed so a save writes
// the same bytes in every child.
class CrashWorld {
public:
    CrashWorld();

    ServiceFixture fx;
    FakeTimeSource clock{1'700'000'000, 5'000};
    ScopedTimeSource clock_scope{clock};
    SeededRandom random{7};
    ScopedRandomSource random_scope{random};
    FakeAudioBackend device;
    Audio audio{device};

    const std::filesystem::path& user() const { return fx.user.path(); }
    Game start();
};

// One kind of save. `prepare` builds the old state (in the test process); `save` runs in a
// child: it starts what it needs, calls `arm` right before the one save, then saves; `check`
// looks at the folder after the next start, on top of the checks every kind gets.
struct SaveKind {
    std::string name;
    std::function<void(CrashWorld&)> prepare;
    std::function<void(CrashWorld&, const std::function<void()>& arm)> save;
    std::function<void(CrashWorld&, Game&)> check;
    // The save is the start itself: the old state is what `prepare` left.
    bool save_is_a_start = false;
    // Saves of hundreds of alike writes are killed at every step up to this one and the last
    // few, and at every `stride`-th step between (a stride prime to a write's steps meets each
    // of them).
    unsigned every_step_up_to = ~0u;
    unsigned stride = 1;
};

inline void PrintTo(const SaveKind& kind, std::ostream* out) {
    *out << kind.name;
}

struct CrashRun {
    int kills = 0;    // children killed at a step, or (random kills) before the save returned
    int checked = 0;  // states checked after a kill
};

// Runs the save once to the end for the new state, then again in a child killed at its first,
// second, ... file-system step until one runs through (see `stride`); after each kill the next
// start must leave every file byte for byte its old or its new version, log no problem, leave no
// temporary file or swap record, and pass the kind's own check.
CrashRun run_crash_steps(const SaveKind& kind);

// The second mode: `kills` times, the child is killed from outside (SIGKILL from this process)
// at a random moment between its `arm` and the time a whole save takes, so writes that do not
// go through Files are cut short too; the same checks follow each kill. The moments come from
// `seed`.
CrashRun run_random_kills(const SaveKind& kind, int kills, std::uint64_t seed);
// How many random kills a kind gets: $PIPATAVI_CRASH_KILLS, else `fallback`.
int random_kill_count(int fallback);

}  // namespace pt::testing
