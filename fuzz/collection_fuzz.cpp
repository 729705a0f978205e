// Each per-user collection file of fuzzed bytes through CollectionFile and the service's read
// steps (the first byte picks the file). What was read saves to a file that reads back to the
// same collection; a file that could not be used is kept aside as ".bad", byte for byte.
#include "engine/resources/files.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/custom_poses.hpp"
#include "game/character/custom_presets.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/recent_imports.hpp"
#include "game/character/wardrobe.hpp"

namespace {

using namespace pt;

struct Kind {
    std::string_view file;
    Json GameManager::*value;
    void (GameManager::*load)();
    bool (GameManager::*save)();
    bool object;
};

const Kind KINDS[] = {
    {WARDROBE_FILE, &GameManager::wardrobe_outfits, &GameManager::load_wardrobe,
     &GameManager::save_wardrobe, false},
    {CUSTOM_ASSETS_FILE, &GameManager::custom_assets, &GameManager::load_custom_assets,
     &GameManager::save_custom_assets, false},
    {CUSTOM_PRESETS_FILE, &GameManager::custom_presets, &GameManager::load_custom_presets,
     &GameManager::save_custom_presets, false},
    {GLOBAL_POSE_FILE, &GameManager::custom_poses, &GameManager::load_custom_poses,
     &GameManager::save_custom_poses, true},
    {RECENT_IMPORTS_FILE, &GameManager::recently_imported, &GameManager::load_recent_imports,
     &GameManager::save_recent_imports, false},
};

}  // namespace

PT_FUZZ_SERVICE_STARTS_FIRST

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameManager* gm = fuzz::service();
    if (gm == nullptr || size == 0) return 0;
    const Kind& kind = KINDS[data[0] % std::size(KINDS)];
    const std::string_view bytes = fuzz::as_text(data + 1, size - 1);
    const std::filesystem::path path = gm->slot_path(1).parent_path() / std::string(kind.file);
    const std::filesystem::path bad = path.string() + ".bad";
    Files::remove_file(bad);
    FUZZ_CHECK(Files::write_atomic(path, bytes));

    const std::optional<Json> parsed = parse_json(bytes);
    const bool usable = parsed && (kind.object ? parsed->is_object() : parsed->is_array());
    (gm->*kind.load)();
    const Json first = gm->*kind.value;
    FUZZ_CHECK(kind.object ? first.is_object() : first.is_array());
    if (!usable) FUZZ_CHECK(first.empty());

    FUZZ_CHECK((gm->*kind.save)());
    if (!usable) FUZZ_CHECK(Files::read(bad) == std::string(bytes));
    const std::optional<std::string> written = Files::read(path);
    FUZZ_CHECK(written.has_value());
    const std::optional<Json> back = parse_json(*written);
    FUZZ_CHECK(back && fuzz::same_content(*back, first));

    // Read again, the saved collection passes the read steps unchanged.
    (gm->*kind.load)();
    FUZZ_CHECK(fuzz::same_content(gm->*kind.value, first));
    if (kind.value == &GameManager::custom_presets && !first.empty()) {
        gm->apply_custom_preset(first[0]);
    }
    return 0;
}
