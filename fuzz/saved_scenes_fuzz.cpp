// The studio's saved scenes of fuzzed bytes, read as the stage popup starts. A file that is not
// a usable document lists no scene and is kept aside as ".bad", byte for byte, at the first
// save; a usable one is written back with every entry as it was, and reads again the same. The
// first listed scene is then used as the popup uses it: what the stage shows, saved as a scene
// and used in turn, shows the same again.
#include "engine/core/pending_result.hpp"
#include "engine/resources/json_value.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/studio_world.hpp"
#include "game/studio/stage_popup.hpp"
#include "game/studio/studio_screen.hpp"

namespace {

using namespace pt;

// A scene's data put on an empty stage; what the stage shows then, as a scene's data.
Json use(fuzz::StudioWorld& world, Json data) {
    world.clear();
    world.stage().scene_assets_missing(data);
    PendingResult<bool> done = world.screen().load_saved_scene(std::move(data));
    for (int i = 0; i < 10 && !done.ready(); ++i) world.step();
    FUZZ_CHECK(done.ready());
    Json shown = world.screen()._scene_snapshot();
    shown["stage"] = world.stage().model.stage_state();
    return shown;
}

}  // namespace

PT_FUZZ_STUDIO_STARTS_FIRST

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StudioWorld* world = fuzz::StudioWorld::get();
    if (world == nullptr) return 0;
    StagePopup& stage = world->stage();
    const SavedScenes& scenes = stage.model.scenes;
    const fuzz::FuzzedFile file(world->user() / StagePopup::SCENES_FILE, fuzz::as_text(data, size));
    stage._read_scenes();
    const Json read = scenes.document();
    if (file.usable()) {
        FUZZ_CHECK_SAME(read, Json({{"scenes", get_array(*file.parsed(), "scenes")}}));
    } else {
        FUZZ_CHECK(scenes.count() == 0);
    }
    FUZZ_CHECK(stage._write_scenes());
    file.check_kept_aside();
    FUZZ_CHECK_SAME(file.written(), read);
    stage._read_scenes();
    FUZZ_CHECK_SAME(scenes.document(), read);

    if (scenes.count() > 0) {
        const Json shown = use(*world, get_object(scenes.scene(0), "data"));
        FUZZ_CHECK_SAME(use(*world, shown), shown);
    }
    return 0;
}
