// A slot file of fuzzed bytes through load_slot and its read chain. A usable record passes the
// chain again unchanged and is written so that it reads back equal; anything else is kept aside
// as ".bad", byte for byte, and the slot starts over.
#include "engine/resources/files.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/character/game_manager.hpp"

PT_FUZZ_SERVICE_STARTS_FIRST

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pt;
    GameManager* gm = fuzz::service();
    if (gm == nullptr) return 0;
    constexpr int SLOT = 3;
    const std::string_view bytes = fuzz::as_text(data, size);
    const std::filesystem::path path = gm->slot_path(SLOT);
    const std::filesystem::path bad = path.string() + ".bad";
    Files::remove_file(bad);
    FUZZ_CHECK(Files::write_atomic(path, bytes));

    const std::optional<Json> parsed = parse_json(bytes);
    const bool usable = parsed && parsed->is_object() && !parsed->empty();
    const Json record = gm->load_slot(SLOT);
    FUZZ_CHECK(record.is_object() && !record.empty());
    if (!usable) {
        FUZZ_CHECK(Files::read(bad) == std::string(bytes));
        return 0;
    }
    FUZZ_CHECK(!Files::exists(bad));

    Json again = record;
    gm->run_read_chain(again, SLOT_READ_CHAIN);
    FUZZ_CHECK(fuzz::same_content(again, record));

    FUZZ_CHECK(gm->save_current_slot());
    const std::optional<std::string> written = Files::read(path);
    FUZZ_CHECK(written.has_value());
    const std::optional<Json> back = parse_json(*written);
    FUZZ_CHECK(back && fuzz::same_content(*back, gm->current_character_data));
    FUZZ_CHECK(fuzz::same_content(gm->peek_slot(SLOT), gm->current_character_data));
    return 0;
}
