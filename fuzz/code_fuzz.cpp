// Character codes, through the codec and through import_character_code. The first byte picks
// the input's form: the code text itself, or a payload (current form) or record (legacy form)
// that this target packs, so the fuzzer reaches the record behind the checksums.
#include "engine/resources/base64.hpp"
#include "engine/resources/deflate.hpp"
#include "engine/resources/json_value.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/character/character_code.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"
#include "tests/support/gzip.hpp"

#include <cstdio>

namespace {

using namespace pt;

Json without_rev(Json record) {
    if (record.is_object()) record.erase("rev");
    return record;
}

// An item without the values a code leaves to the reader: those its default item does not
// hold but that equal the plain defaults (no flip, no offset, scale 1, white colours).
Json without_plain_values(Json item) {
    const Json* default_item =
        find_member(GameManager::_share_defaults_by_uid(), get_string(item, "unique_id"));
    for (auto it = item.begin(); it != item.end();) {
        const std::string& key = it.key();
        const Json* plain = find_member(SHARE_FIELD_DEFAULTS, key);
        const bool white = key.starts_with('c') && key != "c_line" && it.value() == "ffffffff";
        const bool implied = (plain != nullptr && CharacterCode::same(it.value(), *plain)) || white;
        const bool given = default_item != nullptr && find_member(*default_item, key) != nullptr;
        it = implied && !given ? item.erase(it) : std::next(it);
    }
    return item;
}

// The record a payload decodes to, less what a payload never carries: garment pieces (their
// marker brings them back), empty top-level lists and objects, and the plain values.
Json travelling(const Json& record) {
    Json out = Json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        const Json& value = it.value();
        if (it.key() != "items" && value.is_structured() && value.empty()) continue;
        out[it.key()] = value;
    }
    Json items = Json::array();
    for (const Json& item : record_items(record)) {
        if (item.is_object() && !item_is_managed(item)) items.push_back(without_plain_values(item));
    }
    out["items"] = std::move(items);
    return out;
}

void check_same(const Json& a, const Json& b, const char* what) {
    if (CharacterCode::same(a, b)) return;
    std::fprintf(stderr, "%s; from the first to the second: %s\n", what,
                 fuzz::difference(a, b).c_str());
    FUZZ_CHECK(!"the records are the same");
}

// The codec alone: a decoded code encoded again decodes to the same record.
void check_codec(const std::string& code) {
    const std::string cleaned = CharacterCode::clean_text(code);
    if (!CharacterCode::is_current_form(cleaned)) return;
    std::string spaceless;
    for (char c : cleaned) {
        if (c != ' ') spaceless += c;
    }
    const Json& defaults = GameManager::_share_defaults_by_uid();
    const std::optional<Json> first =
        CharacterCode::decode_current(std::string_view(spaceless).substr(4), defaults);
    if (!first) return;
    const std::string again = CharacterCode::encode(CharacterCode::payload(*first, defaults));
    const std::optional<Json> second =
        CharacterCode::decode_current(std::string_view(again).substr(4), defaults);
    FUZZ_CHECK(second.has_value());
    check_same(travelling(*first), travelling(*second), "decoded, encoded and decoded again");
}

}  // namespace

PT_FUZZ_SERVICE_STARTS_FIRST

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pt;
    GameManager* gm = fuzz::service();
    if (gm == nullptr || size == 0) return 0;
    // An import saves into the active slot, and fails when it cannot.
    if (!gm->record_slot()) gm->load_slot(1);
    const std::string rest(fuzz::as_text(data + 1, size - 1));
    std::string code;
    switch (data[0] % 3) {
        case 0:
            code = rest;
            break;
        case 1:
            code = std::string(SHARE_PREFIX) + base64url_encode(deflate_zlib(rest));
            break;
        default:
            code = base64_encode(testing::gzip(rest));
            break;
    }
    check_codec(code);

    // Through the service, with its repairs and read chain: a code that does not import changes
    // nothing (the slot can be written here); the code of an imported record is stable from
    // then on.
    const Json before = gm->current_character_data;
    if (!gm->import_character_code(code)) {
        FUZZ_CHECK(gm->current_character_data == before);
        return 0;
    }
    const std::string exported = gm->export_character_code();
    FUZZ_CHECK(CharacterCode::is_current_form(exported));
    FUZZ_CHECK(gm->import_character_code(exported));
    const Json second = without_rev(gm->current_character_data);
    FUZZ_CHECK(gm->export_character_code() == exported);
    FUZZ_CHECK(gm->import_character_code(exported));
    check_same(without_rev(gm->current_character_data), second, "imported twice from one code");
    return 0;
}
