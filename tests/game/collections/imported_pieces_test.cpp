/*
 * Follows an imported piece from saving through wearing to deletion, then covers its card picture
 * and the grid's filter and pages. A save takes the layers held by the workbench, writes them into
 * a folder named by a new id and appends a record to the manager's custom_assets. Wearing and
 * deleting find a piece by its index in that array, so an index goes stale once an earlier piece
 * is deleted. The record's id and prefix both lead to the folder, and several tests feed in
 * records where the two disagree or point elsewhere.
 */
#include "game/collections/imported_pieces.hpp"

#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/import_workbench.hpp"
#include "tests/game/character/collection_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

using testing::find_item;
using testing::write_text;

// Only the upper half is filled, rows 0 and 1 of a height of 4, so a flipped or cropped copy would
// not compare equal.
Image blot(int w, int h) {
    Image image = Image::blank(w, h);
    image.fill_rect({0, 0, w, h / 2}, {9, 9, 9, 200});
    return image;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const Files::Entry& entry : Files::list(folder)) names.push_back(entry.name);
    return names;
}

class ImportedPieces : public testing::CollectionFixture {
protected:
    ImportWorkbench bench;
    // The place on disk behind prefixes that begin with "user:custom_assets/"; a saved piece gets
    // a folder here named by its id.
    std::filesystem::path pieces() const { return fx.user.path() / "custom_assets"; }

    // Saves whatever the bench holds at the time of the call. With the identity transform the
    // offsets reach the record as they were set, so x 10 and rot 90 can be read back below.
    ImportSaveResult save(std::string name = "", std::string main = "Upper",
                          std::string type = "Shirt") {
        return save_imported_piece(*gm, bench, {std::move(name), std::move(main), std::move(type)},
                                   Transform2D::identity());
    }
    // A record whose id and prefix agree, without colours or offsets. It is only returned: no
    // folder is made and nothing is added to the collection, so callers do that themselves where
    // they need it.
    Json record(std::string_view id, std::string main = "Upper") const {
        return {{"id", std::string(id)},
                {"name", std::string(id)},
                {"main_cat", std::move(main)},
                {"base_type", "Shirt"},
                {"prefix", custom_asset_prefix(id)}};
    }
};

TEST_F(ImportedPieces, ASaveWritesThePickedLayersAndAFullRecord) {
    EXPECT_EQ(save().status, ImportSaveResult::Status::nothing_picked);

    bench.set_picture("c3", "c3.png", blot(6, 4));
    bench.set_offset("c3", {{"x", 10}, {"rot", 90}});
    bench.apply_clip("c3", "lineart");
    const ImportSaveResult saved = save("  Blue coat  ", "Upper", "Jacket");
    ASSERT_EQ(saved.status, ImportSaveResult::Status::saved);
    // Only the picked layer becomes a file, although the record below carries a colour for all
    // nine layers.
    EXPECT_EQ(names_in(saved.folder), (std::vector<std::string>{"asset_c3.png"}));
    const std::optional<Image> written =
        gm->load_picked_image((saved.folder / "asset_c3.png").string());
    ASSERT_TRUE(written);
    // The pixels come back exactly, grey 9 and alpha 200 included: the whitening seen with
    // pick_file plays no part in set_picture or in the save.
    EXPECT_EQ(*written, blot(6, 4));

    const Json& piece = gm->custom_assets.at(saved.index);
    std::vector<std::string> keys;
    for (const auto& [key, value] : piece.items()) keys.push_back(key);
    // The order counts as well as the names: eight general fields come first, then nine colours
    // from c_line on. The loop over the greys relies on this when it starts at keys[8].
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "main_cat", "base_type", "created",
                                              "prefix", "layer_offsets", "layer_clips", "c_line",
                                              "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}));
    const std::string id = get_string(piece, "id");
    EXPECT_TRUE(is_collection_id(id, "ca"));
    EXPECT_EQ(saved.folder, pieces() / id);
    // The blanks around the typed name are trimmed.
    EXPECT_EQ(piece["name"], "Blue coat");
    EXPECT_EQ(piece["base_type"], "Jacket");
    // An exact time can be expected only because the test runs on a fixed clock.
    EXPECT_EQ(piece["created"], 1'700'000'000);
    EXPECT_EQ(piece["prefix"], "user:custom_assets/" + id + "/asset");
    // The clip target lineart was never picked, yet the clip is stored as set.
    EXPECT_EQ(piece["layer_clips"], (Json{{"c3", "lineart"}}));
    EXPECT_NEAR(get_real(piece["layer_offsets"]["c3"], "rot"), 90.0, 1e-4);
    EXPECT_NEAR(get_real(piece["layer_offsets"]["c3"], "x"), 10.0, 1e-4);
    const char* greys[] = {"808080ff", "f2f2f2ff", "dcdcdcff", "c8c8c8ff", "b4b4b4ff",
                           "a0a0a0ff", "8c8c8cff", "787878ff", "646464ff"};
    // A saved record starts with greys, not with the colours of import_default_html: c_line is
    // 808080ff here, while that table gives 107ba0ff.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(piece[keys[8 + i]], greys[i]) << keys[8 + i];

    // Kept on disk: a fresh start reads the same record (the file's writer sorts keys).
    const std::string kept = write_json(gm->custom_assets, JsonStyle::Compact);
    restart();
    EXPECT_EQ(write_json(gm->custom_assets, JsonStyle::Compact), kept);
}

TEST_F(ImportedPieces, UnnamedPiecesCountTheCollection) {
    bench.set_picture("c1", "c1.png", blot(2, 2));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(save().status, ImportSaveResult::Status::saved);
    EXPECT_EQ(gm->custom_assets[2]["name"], "Custom 3");
    std::vector<Json> none;
    // The first piece goes, which leaves "Custom 2" at index 0 and "Custom 3" at index 1.
    ASSERT_TRUE(delete_imported_piece(*gm, 0, none, none));
    // Two left, so the next is "Custom 3" again, beside the existing one.
    ASSERT_EQ(save(" ").status, ImportSaveResult::Status::saved);
    // A name of blanks counts as no name. The number is the size before the save plus one, 2 + 1 =
    // 3, without a look at the names in use, so names may repeat and only ids tell pieces apart.
    EXPECT_EQ(gm->custom_assets[2]["name"], "Custom 3");
    EXPECT_EQ(gm->custom_assets[1]["name"], "Custom 3");
}

TEST_F(ImportedPieces, ANewIdNeverReusesAFolderOrARecord) {
    // Same clock and seed as the next draw: that id is taken by a leftover folder.
    {
        SeededRandom same{7};
        ScopedRandomSource scope{same};
        const std::string taken = new_collection_id("ca");
        ASSERT_TRUE(Files::make_folders(pieces() / taken));
        // A new source with the same seed starts the sequence over, so the first id drawn is the
        // one whose folder exists, and new_import_id has to draw again.
        SeededRandom again{7};
        ScopedRandomSource scope_again{again};
        const std::string id = new_import_id(*gm);
        EXPECT_NE(id, taken);
        EXPECT_TRUE(is_collection_id(id, "ca"));
        // This id gets a record but no folder, so the record alone must be enough to block it.
        gm->custom_assets.push_back(record(id));
        // Starting over once more, the first draw meets the folder and the second the record, so
        // the result must differ from both.
        SeededRandom third{7};
        ScopedRandomSource scope_third{third};
        const std::string next = new_import_id(*gm);
        EXPECT_NE(next, taken);
        EXPECT_NE(next, id);
    }
}

TEST_F(ImportedPieces, AFailedWriteLeavesNothingBehind) {
    bench.set_picture("lineart", "l.png", blot(2, 2));
    bench.set_picture("c1", "c1.png", blot(2, 2));
    const Json before = gm->custom_assets;
    // The size of one layer file as the save will write it; both layers hold the same picture.
    const std::size_t png_bytes = encode_png(blot(2, 2)).size();
    // At a layer picture, and (pictures fitting under the fault) at the collection file.
    for (const std::size_t fault : {std::size_t{0}, png_bytes + 1}) {
        SCOPED_TRACE(fault);
        {
            // The fault ends with this block, so the checks and the restart run with normal
            // writes.
            ScopedWriteFault full(fault);
            EXPECT_EQ(save().status, ImportSaveResult::Status::write_failed);
        }
        EXPECT_EQ(gm->custom_assets, before);
        EXPECT_TRUE(names_in(pieces()).empty());
        // The bench keeps its pictures after a failure, so the same save can be tried again.
        EXPECT_TRUE(bench.is_picked("c1"));
    }
    restart();
    // After the restart the collection comes from disk, which shows that the failed saves did not
    // alter the stored file either.
    EXPECT_EQ(gm->custom_assets, before);
}

TEST_F(ImportedPieces, TheLimitRefusesBeforeWriting) {
    // The collection is filled in memory only. No folder exists yet, so the check on pieces()
    // below would notice even an empty one made by the refused save.
    for (int i = 0; i < MAX_CUSTOM_ASSETS; ++i)
        gm->custom_assets.push_back(record("ca_1_" + std::to_string(i)));
    bench.set_picture("c1", "c1.png", blot(2, 2));
    EXPECT_EQ(save().status, ImportSaveResult::Status::full);
    EXPECT_FALSE(Files::exists(pieces()));
}

TEST_F(ImportedPieces, WearingBuildsTheItemRecord) {
    // The figure already wears Shirt_4, so the next shirts become Shirt_5 and Shirt_6, while the
    // first item of another type starts at 1.
    Json& data = activate(1, {{"items", {{{"unique_id", "Shirt_4"}, {"base_type", "Shirt"}}}}});
    (void)data;
    // One plain record, one whose offsets have the wrong type, and one with a number for a name
    // and no prefix. All three can be worn.
    gm->custom_assets = Json::array({
        record("ca_1_1"),
        {{"id", "ca_1_2"},
         {"base_type", "Effects"},
         {"prefix", custom_asset_prefix("ca_1_2")},
         {"c1", "ff0000ff"},
         {"layer_offsets", "not a map"}},
        {{"id", "ca_1_3"}, {"base_type", "Pets"}, {"name", 5}},
    });
    ASSERT_TRUE(wear_imported_piece(*gm, 0));
    // Wearing the same piece twice gives two items with ids of their own, not one shared item.
    ASSERT_TRUE(wear_imported_piece(*gm, 0));
    ASSERT_TRUE(wear_imported_piece(*gm, 1));
    ASSERT_TRUE(wear_imported_piece(*gm, 2));
    EXPECT_FALSE(wear_imported_piece(*gm, 3));

    const Json& items = gm->current_character_data["items"];
    // One item from the start, two shirts, one effect and one pet; index 3 lies past the last
    // record and adds nothing.
    ASSERT_EQ(items.size(), 5u);
    const Json shirt = find_item(gm->current_character_data, "Shirt_5");
    EXPECT_EQ(shirt["prefix"], custom_asset_prefix("ca_1_1"));
    EXPECT_FALSE(shirt.contains("custom_z"));
    EXPECT_FALSE(shirt.contains("sub_category"));
    EXPECT_EQ(shirt["scale_x"], 1.0);
    EXPECT_EQ(shirt["pos_x"], 0.0);
    EXPECT_EQ(shirt["c_line"], "107ba0ff");  // the record names none
    EXPECT_TRUE(find_item(gm->current_character_data, "Shirt_6").is_object());

    const Json effect = find_item(gm->current_character_data, "Effects_1");
    // Effects and Pets get a fixed custom_z of 500, while the shirt above has no such key at all.
    EXPECT_EQ(effect["custom_z"], 500);
    EXPECT_EQ(effect["c1"], "ff0000ff");
    // Offsets that are not a map are replaced by an empty one, so readers of the item can count on
    // an object.
    EXPECT_EQ(effect["layer_offsets"], Json::object());
    EXPECT_EQ(find_item(gm->current_character_data, "Pets_1")["custom_z"], 500);
    EXPECT_EQ(find_item(gm->current_character_data, "Pets_1")["prefix"], "");
}

TEST_F(ImportedPieces, DeletingReachesEveryHolderAndNothingElse) {
    bench.set_picture("c1", "c1.png", blot(2, 2));
    ASSERT_EQ(save().status, ImportSaveResult::Status::saved);
    const ImportSaveResult other = save("Other");
    ASSERT_EQ(other.status, ImportSaveResult::Status::saved);
    const std::string prefix = get_string(gm->custom_assets[0], "prefix");
    const std::string other_prefix = get_string(gm->custom_assets[1], "prefix");
    const std::filesystem::path folder = pieces() / get_string(gm->custom_assets[0], "id");

    // Two items share the prefix of the piece to be deleted, one has the other piece's prefix and
    // one comes from the game data. The prefix is what ties a worn item to its piece, since the
    // item ids say nothing about it.
    const Json worn = {
        {"items",
         {{{"unique_id", "Shirt_1"}, {"base_type", "Shirt"}, {"prefix", prefix}},
          {{"unique_id", "Shirt_2"}, {"base_type", "Shirt"}, {"prefix", prefix}},
          {{"unique_id", "Shirt_3"}, {"base_type", "Shirt"}, {"prefix", other_prefix}},
          {{"unique_id", "Hat_1"}, {"base_type", "Hat"}, {"prefix", "data:hat"}}}},
        {"linked_groups",
         Json::array({Json::array({"Shirt_1", "Hat_1"}), Json::array({"Shirt_3", "Hat_1"})})}};
    activate(1, worn);
    // Undo and redo states are changed in place along with the figure and the outfits; otherwise
    // an undo would bring back items whose pictures are gone.
    std::vector<Json> history = {worn, worn};
    std::vector<Json> redo = {worn};
    gm->wardrobe_outfits = Json::array({worn});

    ASSERT_TRUE(delete_imported_piece(*gm, 0, history, redo));
    for (const Json* held : {&gm->current_character_data, &history[0], &history[1], &redo[0],
                             &gm->wardrobe_outfits[0]}) {
        EXPECT_TRUE(find_item(*held, "Shirt_1").is_null());
        EXPECT_TRUE(find_item(*held, "Shirt_2").is_null());
        EXPECT_TRUE(find_item(*held, "Shirt_3").is_object());
        EXPECT_TRUE(find_item(*held, "Hat_1").is_object());
    }
    // Without Shirt_1 the first group would hold only Hat_1, so the whole group goes; the group
    // around Shirt_3 is untouched.
    EXPECT_EQ(gm->current_character_data["linked_groups"],
              Json::array({Json::array({"Shirt_3", "Hat_1"})}));
    EXPECT_FALSE(Files::exists(folder));
    EXPECT_TRUE(Files::exists(other.folder / "asset_c1.png"));
    ASSERT_EQ(gm->custom_assets.size(), 1u);
    EXPECT_EQ(gm->custom_assets[0]["name"], "Other");
    // One piece is left, so index 1 is now past the end.
    EXPECT_FALSE(delete_imported_piece(*gm, 1, history, redo));
}

TEST_F(ImportedPieces, BadIdsDeleteNoFiles) {
    ASSERT_TRUE(Files::make_folders(pieces() / "ca_1_2"));
    write_text(pieces() / "ca_1_2" / "keep.png", "x");
    write_text(fx.user.path() / "x", "outside");
    write_text(fx.user.path() / "y", "outside");
    // Joined to pieces(), the first two ids lead to x and y in the user folder, and the third
    // leads back into the folder of ca_1_2. Each record is still removed, but none of the files it
    // points at.
    gm->custom_assets = Json::array({
        {{"id", "../x"}, {"prefix", "user:custom_assets/../x/asset"}},
        {{"id", "ca_1/../../y"}, {"prefix", "user:custom_assets/ca_1/../../y/asset"}},
        {{"id", "../custom_assets/ca_1_2"}, {"prefix", "user:other"}},
    });
    std::vector<Json> none;
    while (!gm->custom_assets.empty()) ASSERT_TRUE(delete_imported_piece(*gm, 0, none, none));
    EXPECT_TRUE(Files::exists(fx.user.path() / "x"));
    EXPECT_TRUE(Files::exists(fx.user.path() / "y"));
    EXPECT_TRUE(Files::exists(pieces() / "ca_1_2" / "keep.png"));
}

TEST_F(ImportedPieces, CardPicturesComeOnlyFromThePiecesOwnFolder) {
    ASSERT_TRUE(Files::make_folders(pieces() / "ca_1_2"));
    ASSERT_TRUE(save_png(blot(4, 4), pieces() / "ca_1_2" / "thumb.png"));
    // A readable picture one level above the pieces. The first two records below resolve to it, so
    // they fail because of where they point and not because a file is absent.
    ASSERT_TRUE(save_png(blot(4, 4), fx.user.path() / "thumb.png"));
    EXPECT_TRUE(load_custom_thumb(*gm, record("ca_1_2")));
    const Json elsewhere[] = {
        {{"id", "ca_1_2"}, {"prefix", "user:asset"}},
        {{"id", "ca_1_2"}, {"prefix", "user:custom_assets/ca_1_2/../../asset"}},
        {{"id", "../.."}, {"prefix", "user:custom_assets/../../asset"}},
        record("ca_1_3"),  // no file
        {{"prefix", 7}},
    };
    for (const Json& piece : elsewhere) EXPECT_FALSE(load_custom_thumb(*gm, piece)) << piece.dump();
    // A file that cannot be decoded counts as no picture, just like a missing one.
    write_text(pieces() / "ca_1_2" / "thumb.png", "broken");
    EXPECT_FALSE(load_custom_thumb(*gm, record("ca_1_2")));
}

TEST(ImportedPiecesGrid, FilterAndPages) {
    Json collection = Json::array();
    for (int i = 0; i < 250; ++i) collection.push_back({{"main_cat", "Upper"}});
    collection.push_back({{"main_cat", "Head"}});
    // A category that is not text still shows under "All", hence 252, but under neither named
    // category.
    collection.push_back({{"main_cat", 3}});
    EXPECT_EQ(import_filtered(collection, "All").size(), 252u);
    const std::vector<std::size_t> upper = import_filtered(collection, "Upper");
    ASSERT_EQ(upper.size(), 250u);
    // The filter returns positions in the whole collection, so the single Head piece is 250 and
    // not 0.
    EXPECT_EQ(import_filtered(collection, "Head"), (std::vector<std::size_t>{250}));

    // Pages count from 0 and hold ten entries: page 19 covers 190 to 199, though 250 pieces match.
    const auto last = import_page_entries(upper, 19);
    EXPECT_EQ(last.front(), 190u);
    EXPECT_EQ(last.back(), 199u);                            // the grid reaches the first 200
    EXPECT_EQ(import_page_entries(upper, 40).back(), 199u);  // held on page 20
    // A page without pieces still has its slots, each of them empty.
    const auto empty = import_page_entries({}, 0);
    for (const auto& entry : empty) EXPECT_FALSE(entry);
    EXPECT_EQ(clamp_import_page(-3), 0);
}

}  // namespace
}  // namespace pt
