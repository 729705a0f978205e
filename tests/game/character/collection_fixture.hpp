#pragma once

#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/service_fixture.hpp"

#include <memory>
#include <string>

namespace pt::testing {

inline Json piece(std::string uid, std::string type, int z) {
    return {{"unique_id", std::move(uid)}, {"base_type", std::move(type)}, {"custom_z", z}};
}

// The item of `record` with that unique id; null when there is none.
inline Json find_item(const Json& record, std::string_view uid) {
    for (const Json& item : get_array(record, "items")) {
        if (get_string(item, "unique_id") == uid) return item;
    }
    return nullptr;
}

inline int z_of(const Json& record, std::string_view uid) {
    return get_int(find_item(record, uid), "custom_z", -1);
}

// A started service with a fixed clock and seed, for the collection tests.
class CollectionFixture : public ::testing::Test {
protected:
    FakeTimeSource clock{1'700'000'000, 5'000};
    ScopedTimeSource clock_scope{clock};
    SeededRandom random{7};
    ScopedRandomSource random_scope{random};
    ServiceFixture fx;
    std::unique_ptr<GameManager> gm = fx.start();

    std::filesystem::path user_file(std::string_view name) const {
        return fx.user.path() / std::string(name);
    }
    // Makes `slot` the active slot holding exactly this record.
    Json& activate(int slot, Json record) {
        gm->load_slot(slot);
        gm->current_character_data = std::move(record);
        return gm->current_character_data;
    }
    // A fresh service over the same folders, as at the next start.
    void restart() {
        gm.reset();
        gm = fx.start();
    }
};

}  // namespace pt::testing
