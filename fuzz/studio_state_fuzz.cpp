// The studio's autosave of fuzzed bytes, read as a visit to the studio starts. A file that is
// not a usable record puts nothing on the stage and is kept aside as ".bad", byte for byte, at
// the first save; what was read saves to a file that, read in turn, saves the same again (but
// for what the file remembers of a slot on the stage, which the stage's own entry replaces).
#include "engine/resources/json_value.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/studio_world.hpp"
#include "game/studio/slot_entry.hpp"
#include "game/studio/studio_screen.hpp"

#include <string>

namespace {

using namespace pt;

// A visit: the stage as it starts, then the autosave read.
void visit(fuzz::StudioWorld& world) {
    world.clear();
    world.screen()._load_studio_state();
    world.step();
}

// An autosave as the next visit reads it: the memory of a slot whose character is on the stage
// gives way to the stage's entry.
Json as_read(Json state) {
    if (Json* memory = find_member(state, "slot_memory"); memory && memory->is_object()) {
        for (const Json& entry : get_array(state, "chars")) {
            if (auto slot = SlotEntry::slot_number(find_member(entry, "slot")))
                memory->erase(std::to_string(*slot));
        }
        if (memory->empty()) state.erase("slot_memory");
    }
    return state;
}

}  // namespace

PT_FUZZ_STUDIO_STARTS_FIRST

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StudioWorld* world = fuzz::StudioWorld::get();
    if (world == nullptr) return 0;
    StudioScreen& studio = world->screen();
    const fuzz::FuzzedFile file(studio.state_path(), fuzz::as_text(data, size),
                                StudioScreen::STATE_MAX_BYTES);
    visit(*world);
    if (!file.usable()) FUZZ_CHECK(studio.spawned.empty() && studio.slot_memory.empty());
    FUZZ_CHECK(studio._save_studio_state());
    file.check_kept_aside();
    const Json first = file.written();
    FUZZ_CHECK(first.is_object());

    visit(*world);
    FUZZ_CHECK(studio._save_studio_state());
    FUZZ_CHECK_SAME(as_read(first), as_read(file.written()));
    return 0;
}
