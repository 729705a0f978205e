#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pt {

// One step a reader runs on a record before anything else sees it. Each names the
// GameManager member of the same name; GameManager::run_read_chain dispatches them.
enum class ReadStep : std::uint8_t {
    migrate_legacy_names,
    migrate_anchor_offsets,
    migrate_foot_accessory_split,
    normalise_foot_accessory_home,
    migrate_asset_numbers,
    dedupe_item_ids,
    normalise_flip_encoding,
    migrate_layer_space,
    migrate_wing_split,
    migrate_armacc_split,
    migrate_thacc_split,
    validate_links,
    heal_pose_z,
    ensure_censor_essentials,
    enforce_garment_floors,
    sync_pants_pieces,
    sync_sleeves_pieces,
    sync_gloves_pieces,
    sync_socks_pieces,
};

struct ChainStep {
    ReadStep step;
    // Only the four piece syncs read it: also refresh the pieces' colours from their marker.
    bool colour_refresh = false;
};

using ReadChain = std::span<const ChainStep>;

// Every slot file read by load_slot and peek_slot: the full seventeen-step chain, so that a
// record read once reads again unchanged. The modesty rule's garment sync lets an unowned pants
// piece only join its marker; the pants sync after it gives the piece the marker's art. The
// garment syncs drop and rename pieces after the links were checked; the links are checked
// again last, so a group or clip naming such a piece goes in the same read.
inline constexpr std::array<ChainStep, 17> SLOT_READ_CHAIN = {{
    {ReadStep::migrate_legacy_names},
    {ReadStep::migrate_anchor_offsets},
    {ReadStep::migrate_foot_accessory_split},
    {ReadStep::normalise_foot_accessory_home},
    {ReadStep::migrate_asset_numbers},
    {ReadStep::dedupe_item_ids},
    {ReadStep::normalise_flip_encoding},
    {ReadStep::migrate_layer_space},
    {ReadStep::migrate_wing_split},
    {ReadStep::migrate_armacc_split},
    {ReadStep::migrate_thacc_split},
    {ReadStep::validate_links},
    {ReadStep::heal_pose_z},
    {ReadStep::ensure_censor_essentials},
    {ReadStep::sync_pants_pieces},
    {ReadStep::enforce_garment_floors},
    {ReadStep::validate_links},
}};

// A premade character as a stored record: steps 1 to 12 of the slot chain (no pose-layer
// healing, modesty rule or garment floors).
inline constexpr ReadChain PRESET_READ_CHAIN = ReadChain(SLOT_READ_CHAIN).first(12);

// A decoded character code.
inline constexpr std::array<ChainStep, 9> CODE_IMPORT_READ_CHAIN = {{
    {ReadStep::migrate_legacy_names},
    {ReadStep::migrate_asset_numbers},
    {ReadStep::sync_pants_pieces},
    {ReadStep::sync_sleeves_pieces},
    {ReadStep::sync_gloves_pieces},
    {ReadStep::sync_socks_pieces},
    {ReadStep::ensure_censor_essentials},
    {ReadStep::validate_links},
    {ReadStep::heal_pose_z},
}};

// A copy of a custom preset's record when it is applied.
inline constexpr std::array<ChainStep, 14> CUSTOM_PRESET_READ_CHAIN = {{
    {ReadStep::migrate_legacy_names},
    {ReadStep::normalise_flip_encoding},
    {ReadStep::migrate_layer_space},
    {ReadStep::migrate_wing_split},
    {ReadStep::migrate_armacc_split},
    {ReadStep::migrate_thacc_split},
    {ReadStep::validate_links},
    {ReadStep::heal_pose_z},
    {ReadStep::ensure_censor_essentials},
    {ReadStep::sync_pants_pieces, true},
    {ReadStep::sync_sleeves_pieces, true},
    {ReadStep::sync_gloves_pieces, true},
    {ReadStep::sync_socks_pieces, true},
    {ReadStep::enforce_garment_floors},
}};

// Each outfit entry of the wardrobe, after the legacy names have run over the whole list.
inline constexpr std::array<ChainStep, 4> OUTFIT_READ_CHAIN = {{
    {ReadStep::migrate_anchor_offsets},
    {ReadStep::migrate_foot_accessory_split},
    {ReadStep::normalise_foot_accessory_home},
    {ReadStep::migrate_asset_numbers},
}};

}  // namespace pt
