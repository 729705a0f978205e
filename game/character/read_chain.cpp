/*
 * Turns a table of steps into calls: the loop walks a chain from front to back and runs the
 * matching GameManager member on one record, in place. Each step therefore works on what the
 * earlier ones left, and the order is set by the chain tables alone. The loop itself saves
 * nothing.
 */
#include "game/character/read_chain.hpp"

#include "game/character/game_manager.hpp"

namespace pt {

// An empty chain leaves the record as it was. A step listed twice runs twice, as validate_links
// does in SLOT_READ_CHAIN.
void GameManager::run_read_chain(Json& data, ReadChain chain) {
    for (const ChainStep& entry : chain) {
        // There is no default case, so a ReadStep added to the enum needs its own case here;
        // without one its entries would pass with no effect.
        switch (entry.step) {
            case ReadStep::migrate_legacy_names:
                migrate_legacy_names(data);
                break;
            case ReadStep::migrate_anchor_offsets:
                migrate_anchor_offsets(data);
                break;
            case ReadStep::migrate_foot_accessory_split:
                migrate_foot_accessory_split(data);
                break;
            case ReadStep::normalise_foot_accessory_home:
                normalise_foot_accessory_home(data);
                break;
            case ReadStep::migrate_asset_numbers:
                migrate_asset_numbers(data);
                break;
            case ReadStep::dedupe_item_ids:
                dedupe_item_ids(data);
                break;
            case ReadStep::normalise_flip_encoding:
                normalise_flip_encoding(data);
                break;
            case ReadStep::migrate_layer_space:
                migrate_layer_space(data);
                break;
            case ReadStep::migrate_wing_split:
                migrate_wing_split(data);
                break;
            case ReadStep::migrate_armacc_split:
                migrate_armacc_split(data);
                break;
            case ReadStep::migrate_thacc_split:
                migrate_thacc_split(data);
                break;
            case ReadStep::validate_links:
                validate_links(data);
                break;
            case ReadStep::heal_pose_z:
                heal_pose_z(data);
                break;
            case ReadStep::ensure_censor_essentials:
                ensure_censor_essentials(data);
                break;
            case ReadStep::enforce_garment_floors:
                enforce_garment_floors(data);
                break;
            case ReadStep::sync_pants_pieces:
                // SLOT_READ_CHAIN leaves this flag false, while CUSTOM_PRESET_READ_CHAIN sets it
                // for the four syncs.
                sync_pants_pieces(data, entry.colour_refresh);
                break;
            case ReadStep::sync_sleeves_pieces:
                sync_sleeves_pieces(data, entry.colour_refresh);
                break;
            case ReadStep::sync_gloves_pieces:
                sync_gloves_pieces(data, entry.colour_refresh);
                break;
            case ReadStep::sync_socks_pieces:
                sync_socks_pieces(data, entry.colour_refresh);
                break;
        }
    }
}

}  // namespace pt
