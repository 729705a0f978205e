// The studio's stage configuration of fuzzed bytes, read as the stage popup starts. A file that
// is not a usable record leaves the stage as it starts and is kept aside as ".bad", byte for
// byte, at the first save; what was read saves as the configuration the popup holds, and that
// file read again gives the same configuration.
#include "fuzz/fuzz_support.hpp"
#include "fuzz/studio_world.hpp"
#include "game/studio/stage_popup.hpp"

namespace {

using namespace pt;

// The stage as the popup starts, before its file is read.
void start_fresh(StagePopup& stage) {
    stage.model.reset();
    stage.model.names.clear();
}

// The stage as the popup starts, then its file read.
Json read_config(StagePopup& stage) {
    start_fresh(stage);
    stage._load_config();
    return stage.model.config();
}

}  // namespace

PT_FUZZ_STUDIO_STARTS_FIRST

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StudioWorld* world = fuzz::StudioWorld::get();
    if (world == nullptr) return 0;
    StagePopup& stage = world->stage();
    static const Json FRESH = [&stage] {
        start_fresh(stage);
        return stage.model.config();
    }();
    const fuzz::FuzzedFile file(stage.config_file(), fuzz::as_text(data, size));
    const Json read = read_config(stage);
    if (!file.usable()) FUZZ_CHECK_SAME(read, FRESH);
    FUZZ_CHECK(stage._save_config());
    file.check_kept_aside();
    FUZZ_CHECK_SAME(file.written(), read);
    FUZZ_CHECK_SAME(read_config(stage), read);
    return 0;
}
