/*
 * Checks how a ClothingSlot turns an item's JSON into drawn layer sprites: which file is chosen,
 * when its picture arrives, and how crop, stacking, tint, offset and pattern are set. A test
 * registers the art, crop rectangles or patterns it needs in an ArtWorld, calls start(), and then
 * feeds items to pieces. For background loads, a LoadingScene puts the piece in a live tree under
 * a host that records callbacks; the test lands loads by hand through w.loader and steps frames to
 * have them shown. Pieces left outside a tree load at once, so their results can be read straight
 * after apply_item_data().
 */
#include <gtest/gtest.h>

#include "engine/render/render_target.hpp"
#include "engine/render/sprite.hpp"
#include "tests/game/figure/figure_fixture.hpp"

namespace pt {
namespace {

using testing::ArtWorld;
using testing::ReportingHost;
using testing::sibling_names;
using testing::solid;
using testing::sprite_of;
using testing::want_of;

// These are node names, not file suffixes: the lineart layer takes its picture from a file ending
// in _line.png and its tint from the key c_line.
constexpr const char* ALL[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "lineart"};

// A template-like piece: the nine layers, optionally the three overlays.
std::unique_ptr<ClothingSlot> make_piece(const std::string& name, bool overlays = false) {
    // The piece belongs to the caller and is in no tree yet, so it loads at once until a host
    // takes it.
    auto piece = std::make_unique<ClothingSlot>(name);
    for (const char* layer : ALL) piece->make<Sprite>(layer);
    if (overlays)
        for (std::string_view o : ClothingSlot::OVERLAYS) piece->make<Sprite>(std::string(o));
    return piece;
}

// The item names a Shirt whatever piece it is given to, so a test that needs another kind of piece
// sets that through the piece's name or the prefix.
Json item(const std::string& prefix) {
    return Json{{"unique_id", "Shirt_1"}, {"base_type", "Shirt"}, {"prefix", prefix}};
}

// ---- crop and placement ------------------------------------------------------------------

TEST(LayerPlacement, CropRegionPrecroppedOriginAndTheEightyPercentRule) {
    ArtWorld w;
    // The first rectangle serves several cases below. The other two differ by one pixel of height,
    // to land on either side of the 80 % limit.
    w.rects["data:sprites/a_c1.png"] = {100, 200, 300, 400};
    w.rects["data:sprites/big_c1.png"] = {10, 10, 1000, 1049};
    w.rects["data:sprites/full_c1.png"] = {10, 10, 1000, 1050};
    w.start();
    // Inputs come first (path, texture size, centring), then the expected region, the offset shift
    // relative to the base, the crop_of key and the canvas_origin parameter.
    struct Case {
        const char* what;
        const char* path;
        int tw, th;
        bool centred;
        bool region;
        RectF rect;
        Vector2 shift;
        const char* crop_of;
        Vector2 origin;
    } cases[] = {
        {"full canvas",
         "data:sprites/a_c1.png",
         1120,
         1180,
         true,
         true,
         {98, 198, 304, 404},
         {-310, -190},
         "data:sprites/a_c1.png",
         {0, 0}},
        {"pre-cropped",
         "data:sprites/a_c1.png",
         304,
         404,
         true,
         false,
         {},
         {-310, -190},
         "data:sprites/a_c1.png",
         {98, 198}},
        {"under 80 %",
         "data:sprites/big_c1.png",
         1120,
         1180,
         true,
         true,
         {8, 8, 1004, 1053},
         {-50, -55.5f},
         "data:sprites/big_c1.png",
         {0, 0}},
        {"80 % or more", "data:sprites/full_c1.png", 1120, 1180, true, false, {}, {}, "", {0, 0}},
        {"crop beyond texture", "data:sprites/a_c1.png", 200, 200, true, false, {}, {}, "", {0, 0}},
        {"not centred", "data:sprites/a_c1.png", 1120, 1180, false, false, {}, {}, "", {0, 0}},
        {"per-user file",
         "user:custom_assets/x/asset_c1.png",
         1120,
         1180,
         true,
         false,
         {},
         {},
         "",
         {0, 0}},
        {"no path", "", 1120, 1180, true, false, {}, {}, "", {0, 0}},
    };
    // A base other than zero shows that the crop shift is added to the sprite's own offset and
    // does not replace it.
    const Vector2 base{7, -3};
    // The crop is the table's rectangle grown by 2 pixels on each side: {100, 200, 300, 400}
    // becomes {98, 198, 304, 404}. Its centre is (250, 400) and the canvas centre is (560, 590),
    // so the shift is (-310, -190). The 80 % rule uses the grown area: 1004 x 1053 = 1057212 is
    // just under 80 % of 1120 x 1180, which is 1057280, while 1004 x 1054 = 1058216 is over it and
    // stays uncropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite spr("c1");
        spr.set_offset(base);
        spr.set_centered(c.centred);
        // With this set beforehand, the cases that expect no region also prove that a stale one is
        // switched off.
        spr.set_region_enabled(true);  // any earlier region goes
        spr.set_texture(Texture::create(Image::blank(c.tw, c.th)));
        ClothingSlot::_apply_region(spr, c.path);
        ClothingSlot::_apply_region(spr, c.path);  // placing twice changes nothing
        EXPECT_EQ(spr.region_enabled(), c.region);
        if (c.region) {
            EXPECT_EQ(spr.region_rect(), c.rect);
        }
        EXPECT_TRUE(spr.offset().is_equal_approx(base + c.shift))
            << spr.offset().x << ", " << spr.offset().y;
        // The fallback "?" tells a missing key from an empty one: where no crop applies, crop_of
        // must still be present and hold "".
        EXPECT_EQ(spr.key_or("crop_of", std::string("?")), c.crop_of);
        // The origin is where the texture's top-left corner lies on the full canvas. A region
        // leaves it at (0, 0) because the texture still covers the whole canvas; a pre-cropped
        // texture starts at (98, 198).
        const auto* origin = spr.instance_param("canvas_origin");
        ASSERT_TRUE(origin);
        EXPECT_EQ(std::get<ParamVec2>(*origin), (ParamVec2{c.origin.x, c.origin.y}));
        // The untouched offset is kept under base_offset. Placing again starts from it, which is
        // why the second call above does not shift the sprite twice.
        EXPECT_EQ(spr.key_or("base_offset", Vector2{}), base);
    }
}

// ---- background loading ------------------------------------------------------------------

struct LoadingScene {
    // Members are initialised in this order, and each one needs the one before it: the host is
    // made in the tree and the piece is added to the host. The tree owns both nodes, so the two
    // pointers are valid only as long as the scene.
    SceneTree tree;
    ReportingHost* host = tree.root()->make<ReportingHost>("Rig");
    ClothingSlot* piece = nullptr;
    explicit LoadingScene(std::unique_ptr<ClothingSlot> p) : piece(host->add(std::move(p))) {}
    // Finished loads reach the sprites only when the tree is stepped, so a test calls this after
    // completing or failing a load.
    void frame() { tree.step(1.0 / 60.0); }
};

TEST(LayerLoading, ABatchSwitchesInTheFrameItsLastLoadLandsWithOneStartAndOneFinish) {
    ArtWorld w;
    // Only three of the nine layers have art, so the others resolve to no path and ask the loader
    // for nothing.
    for (const char* l : {"c1", "c2", "line"})
        w.art(std::string("data:sprites/s1_") + l + ".png", solid(6, 6));
    w.start();
    LoadingScene s(make_piece("Shirt_1"));
    // The old picture is 2 pixels wide and the new art 6, so a layer that switched too early would
    // be noticed.
    const TextureRef old = Texture::create(solid(2, 2));
    sprite_of(*s.piece, "c1")->set_texture(old);

    s.piece->apply_item_data(item("data:sprites/s1"), false);
    s.piece->apply_item_data(item("data:sprites/s1"), false);  // joins the batch
    EXPECT_EQ(w.loader.requests().size(), 3u) << "one request per path";
    EXPECT_EQ(s.host->calls, (std::vector<std::string>{"started"}));
    EXPECT_EQ(sprite_of(*s.piece, "c1")->texture(), old) << "keeps its image meanwhile";

    // Two of three loads have landed, yet neither is shown: results are staged until the batch is
    // complete, so a piece never appears with a mix of old and new layers.
    w.loader.complete("sprites/s1_c1.png");
    w.loader.complete("sprites/s1_c2.png");
    s.frame();
    s.frame();
    EXPECT_EQ(sprite_of(*s.piece, "c1")->texture(), old);
    EXPECT_FALSE(sprite_of(*s.piece, "c2")->texture());
    EXPECT_TRUE(s.piece->is_loading());

    w.loader.complete("sprites/s1_line.png");
    s.frame();
    for (const char* l : {"c1", "c2", "lineart"}) {
        const TextureRef& t = sprite_of(*s.piece, l)->texture();
        ASSERT_TRUE(t) << l;
        EXPECT_EQ(t->width(), 6) << l;
    }
    // The eye and clip callbacks come after the pictures are in place and before the finish, and
    // the second apply_item_data() adds no start of its own.
    EXPECT_EQ(s.host->calls, (std::vector<std::string>{"started", "eyes", "clips", "finished"}));
    EXPECT_FALSE(s.piece->is_loading());
    EXPECT_FALSE(s.piece->is_processing());
}

TEST(LayerLoading, ASupersededResultNeverReachesTheSprite) {
    ArtWorld w;
    // The widths tell the items apart: 3 for A, 5 for B and D, 9 for Q.
    w.art("data:sprites/a_c1.png", solid(3, 3));
    w.art("data:sprites/b_c1.png", solid(5, 5));
    w.art("data:sprites/b_c2.png", solid(5, 5));
    w.art("data:sprites/d_c1.png", solid(5, 5));
    w.art("data:sprites/d_c2.png", solid(5, 5));
    w.art("data:sprites/q_c1.png", solid(9, 9));
    w.start();
    LoadingScene s(make_piece("Shirt_1"));
    Sprite* c1 = sprite_of(*s.piece, "c1");

    // Asked for A, then for B before A lands: A is passed over.
    s.piece->apply_item_data(item("data:sprites/a"), false);
    s.piece->apply_item_data(item("data:sprites/b"), false);
    w.loader.complete("sprites/a_c1.png");
    s.frame();
    // The picture for A has landed, but the sprite's wish is now B, so the sprite stays empty
    // instead of showing A for a while.
    EXPECT_FALSE(c1->texture());
    w.loader.complete_all();
    s.frame();
    ASSERT_TRUE(c1->texture());
    EXPECT_EQ(c1->texture()->width(), 5);

    // D's c1 staged, then the sprite is given Q at once before the batch ends: D is dropped.
    auto fresh = std::make_unique<ClothingSlot>("Shirt_2");
    // With just two layers, completing c1 leaves the batch open on c2, so D's c1 stays staged
    // while the sprite is given something else.
    fresh->make<Sprite>("c1");
    fresh->make<Sprite>("c2");
    LoadingScene t(std::move(fresh));
    t.piece->apply_item_data(item("data:sprites/d"), false);
    w.loader.complete("sprites/d_c1.png");
    t.frame();
    const TextureRef q = w.loader.load_now("sprites/q_c1.png");  // held: loads at once now
    Sprite* t1 = sprite_of(*t.piece, "c1");
    t.piece->_set_sprite_tex(*t1, "data:sprites/q_c1.png");
    EXPECT_EQ(t1->texture(), q);
    w.loader.complete_all();
    t.frame();
    EXPECT_EQ(t1->texture(), q) << "the staged picture of an old wish is dropped";
    // Dropping the one staged picture does not cancel the batch; c2 still wanted D and receives
    // it.
    EXPECT_EQ(sprite_of(*t.piece, "c2")->texture()->width(), 5);
}

TEST(LayerLoading, FailedLoadsFallBackToTheSpriteBank) {
    ArtWorld w;
    // The file is red and the bank's copy blue, so the pixel read below shows which source was
    // used.
    w.art("data:sprites/f_c1.png", solid(4, 4, {255, 0, 0, 255}));
    // An entry in the crop table makes the c2 path count as existing, so it is requested, but the
    // bank has no copy to fall back on.
    w.rects["data:sprites/f_c2.png"] = {0, 0, 4, 4};
    w.bank["data:sprites/f_c1.png"] = encode_png(solid(4, 4, {0, 0, 255, 255}));
    w.loader.add_file("sprites/f_c2.png", solid(4, 4));
    w.start();
    LoadingScene s(make_piece("Shirt_1"));
    s.piece->apply_item_data(item("data:sprites/f"), false);
    w.loader.fail("sprites/f_c1.png");
    w.loader.fail("sprites/f_c2.png");
    s.frame();
    const TextureRef& c1 = sprite_of(*s.piece, "c1")->texture();
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->image().pixel(1, 1), (Rgba8{0, 0, 255, 255})) << "the bank's picture";
    EXPECT_FALSE(sprite_of(*s.piece, "c2")->texture()) << "in neither: no picture";
    // A failed load still counts towards the end of its batch; otherwise the piece would stay in
    // its loading state.
    EXPECT_EQ(s.host->calls.back(), "finished");
}

TEST(LayerLoading, OffScreenOutsideTheTreeAndImportedArtLoadAtOnce) {
    ArtWorld w;
    w.art("data:sprites/o_c1.png", solid(4, 4));
    w.start();
    std::filesystem::create_directories(w.user.path() / "custom_assets" / "ca_1");
    ASSERT_TRUE(save_png(solid(3, 3), w.user.path() / "custom_assets" / "ca_1" / "asset_c1.png"));

    // With no tree there are no frames in which a background result could be delivered.
    auto loose = make_piece("Shirt_1");
    loose->apply_item_data(item("data:sprites/o"), false);
    EXPECT_TRUE(sprite_of(*loose, "c1")->texture()) << "outside the tree";

    SceneTree tree;
    // A picture rendered off screen needs its layers straight away, so being under a RenderTarget
    // is enough to load at once, even inside a tree.
    auto* target = tree.root()->make<RenderTarget>("Snapshot", 64, 64);
    auto* host = target->make<ReportingHost>("Rig");
    auto* piece = host->add(make_piece("Shirt_2"));
    piece->apply_item_data(item("data:sprites/o"), false);
    EXPECT_TRUE(sprite_of(*piece, "c1")->texture()) << "inside a render target";

    // This piece sits in an ordinary live scene, so here it is the user: path alone that makes the
    // load immediate.
    LoadingScene s(make_piece("Shirt_3"));
    s.piece->apply_item_data(item("user:custom_assets/ca_1/asset"), false);
    ASSERT_TRUE(sprite_of(*s.piece, "c1")->texture()) << "imported art";
    EXPECT_EQ(sprite_of(*s.piece, "c1")->texture()->width(), 3);

    // Immediate loads bypass the request queue, and because no batch is opened the hosts hear
    // neither a start nor a finish.
    EXPECT_TRUE(w.loader.requests().empty());
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(s.host->calls.empty());
}

TEST(LayerLoading, ALoadLandingAfterAClearShowsNothing) {
    ArtWorld w;
    w.art("data:sprites/s1_c1.png");
    w.start();
    LoadingScene s(make_piece("Shirt_1"));
    s.piece->apply_item_data(item("data:sprites/s1"), false);
    // Clearing empties the sprite's wish while the request is still running. The late result then
    // matches no wish and is dropped, but the batch still ends, so the host's start gets its
    // finish.
    s.piece->clear_appearance();
    EXPECT_EQ(want_of(*sprite_of(*s.piece, "c1")), "");
    w.loader.complete_all();
    s.frame();
    EXPECT_FALSE(sprite_of(*s.piece, "c1")->texture());
    EXPECT_EQ(s.host->calls, (std::vector<std::string>{"started", "eyes", "clips", "finished"}));
}

// ---- choosing files ----------------------------------------------------------------------

TEST(LayerFiles, VariantsTrimmingAndTheSharedExistenceCache) {
    ArtWorld w;
    w.art("data:sprites/s_chest_c1.png");
    w.art("data:sprites/s_c1.png");
    w.art("data:sprites/s_flat_c2.png");
    w.art("data:sprites/s_c2.png");
    w.loader.add_file("sprites/unlisted_c1.png", solid(2, 2));
    w.start();
    // With the flag set, the _chest file is tried before the plain one; without it, _flat is tried
    // before the plain one. A missing variant falls back to the plain file and not to the other
    // variant: c2 has a _flat file, yet the chest lookup takes s_c2.png. If nothing matches, the
    // result is an empty string.
    EXPECT_EQ(ClothingSlot::_resolve_tex_path("data:sprites/s", true, "_c1.png"),
              "data:sprites/s_chest_c1.png");
    EXPECT_EQ(ClothingSlot::_resolve_tex_path("data:sprites/s", false, "_c1.png"),
              "data:sprites/s_c1.png");
    EXPECT_EQ(ClothingSlot::_resolve_tex_path(" data:sprites/s\t", false, "_c2.png"),
              "data:sprites/s_flat_c2.png");
    EXPECT_EQ(ClothingSlot::_resolve_tex_path("data:sprites/s", true, "_c2.png"),
              "data:sprites/s_c2.png");
    EXPECT_EQ(ClothingSlot::_resolve_tex_path("data:sprites/s", true, "_c3.png"), "");
    EXPECT_FALSE(ClothingSlot::_path_exists("data:sprites/unlisted_c1.png"))
        << "the crop table is the catalogue of packaged art";
    // While the table has entries it answers by itself, and the loader is never asked.
    EXPECT_EQ(w.loader.exists_calls, 0);
}

TEST(LayerFiles, WithoutACropTableTheLoaderDecidesOncePerPathUntilCachesDrop) {
    ArtWorld w;
    w.loader.add_file("sprites/x_c1.png", solid(2, 2));
    w.start();  // empty table
    EXPECT_TRUE(ClothingSlot::_path_exists("data:sprites/x_c1.png"));
    EXPECT_TRUE(ClothingSlot::_path_exists("data:sprites/x_c1.png"));
    EXPECT_FALSE(ClothingSlot::_path_exists("data:sprites/y_c1.png"));
    EXPECT_FALSE(ClothingSlot::_path_exists("data:sprites/y_c1.png"));
    // Four questions cost two loader calls: the "no" for y is remembered just as the "yes" for x
    // is.
    EXPECT_EQ(w.loader.exists_calls, 2);
    ClothingSlot::drop_caches();
    EXPECT_TRUE(ClothingSlot::_path_exists("data:sprites/x_c1.png"));
    EXPECT_EQ(w.loader.exists_calls, 3);

    // Per-user files are asked every time.
    const std::string user = "user:custom_assets/ca_2/asset_c1.png";
    // A remembered "no" would hide art imported while the program runs, so the same path must turn
    // true once the file is written.
    EXPECT_FALSE(ClothingSlot::_path_exists(user));
    std::filesystem::create_directories(w.user.path() / "custom_assets" / "ca_2");
    ASSERT_TRUE(save_png(solid(2, 2), w.user.path() / "custom_assets" / "ca_2" / "asset_c1.png"));
    EXPECT_TRUE(ClothingSlot::_path_exists(user));
}

TEST(LayerFiles, PrefixesOutsideTheArtFoldersDrawNothing) {
    ArtWorld w;
    w.loader.add_file("data/secret_c1.png", solid(2, 2));
    w.loader.add_file("sprites/ok_c1.png", solid(2, 2));
    w.start();  // empty table: the loader would find these files
    std::filesystem::create_directories(w.user.path() / "slots");
    ASSERT_TRUE(save_png(solid(2, 2), w.user.path() / "slots" / "x_c1.png"));
    // The refused forms are a folder other than sprites, a missing scheme, a climb out with "..",
    // a user folder other than custom_assets, an absolute path and a slash after the scheme.
    // Several of these files do exist, so the refusal has to come from the prefix check and not
    // from a failed lookup.
    for (const char* prefix :
         {"data:data/secret", "sprites/ok", "data:sprites/../data/secret", "user:slots/x",
          "/etc/passwd", "data:/sprites/ok", "user:custom_assets/../slots/x"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(ClothingSlot::_resolve_tex_path(prefix, false, "_c1.png"), "");
        auto piece = make_piece("Shirt_1");
        piece->apply_item_data(item(prefix), false);
        EXPECT_FALSE(sprite_of(*piece, "c1")->texture());
    }
    // The same ok file resolves once the prefix has the right form, so the refusals above are not
    // due to missing art.
    EXPECT_EQ(ClothingSlot::_resolve_tex_path("data:sprites/ok", false, "_c1.png"),
              "data:sprites/ok_c1.png");
}

// ---- stacking, tints, offsets -------------------------------------------------------------

TEST(PieceStacking, SpecialDefaultAndReturningOrders) {
    ArtWorld w;
    w.start();
    auto piece = make_piece("Eyeshape Left_1", true);
    // The hosted piece is added after the overlays, yet the expected orders place it before them,
    // so applying an item also has to move children it did not create.
    piece->make<ClothingSlot>("Hosted_1");
    using V = std::vector<std::string>;
    const V overlays = {"CollarBone", "ChestC1", "ChestLine"};
    // Takes the list by value and appends the overlays, which stay last in whatever order the
    // other children take.
    const auto with = [&](V v) {
        v.insert(v.end(), overlays.begin(), overlays.end());
        return v;
    };
    struct Case {
        const char* prefix;
        V order;
    } cases[] = {
        {"data:sprites/character/eyes/eyeshape/eye0024",
         with({"c1", "c2", "lineart", "c3", "c4", "c5", "c6", "c7", "c8", "Hosted_1"})},
        {"data:sprites/character/eyes/eyeshape/eye0057",
         with({"c1", "c2", "c5", "c6", "c3", "c4", "c7", "c8", "lineart", "Hosted_1"})},
        // The default order after a special one: colour layers back in c1..c8 order.
        {"data:sprites/character/shirts/s0001",
         with({"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "Hosted_1", "lineart"})},
        {"data:sprites/character/eyes/eyeshape/eye0009",
         with({"c1", "c2", "lineart", "c3", "c4", "c5", "c6", "c7", "c8", "Hosted_1"})},
    };
    // One piece goes through the cases in turn, so each order has to be rebuilt from the one the
    // previous item left behind. In the default order lineart comes after the hosted piece; in the
    // eye orders it comes before it.
    for (const Case& c : cases) {
        piece->apply_item_data(item(c.prefix), false);
        EXPECT_EQ(sibling_names(*piece), c.order) << c.prefix;
    }
}

TEST(PieceTints, ItemColoursDefaultsAndEmotiveEyes) {
    ArtWorld w;
    w.start();
    auto piece = make_piece("Shirt_1");
    Json data = item("data:sprites/s0001");
    // Eight digits are read as RRGGBBAA, so 80 gives an alpha of 128/255; six digits mean fully
    // opaque.
    data["c1"] = "ff000080";
    data["c2"] = "00ff00";
    data["c4"] = "not a colour";
    data["c_line"] = 12;
    piece->apply_item_data(data, false);
    const auto tint = [&](const char* l) { return sprite_of(*piece, l)->modulate(); };
    EXPECT_EQ(tint("c1"), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(tint("c2"), Color(0, 1, 0, 1));
    // A colour layer without a usable value falls back to white, which leaves its art unchanged,
    // while lineart falls back to black.
    EXPECT_EQ(tint("c3"), Color::white()) << "absent";
    EXPECT_EQ(tint("c4"), Color::white()) << "unparsable";
    EXPECT_EQ(tint("lineart"), Color::black()) << "not a string";
    data.erase("c_line");
    piece->apply_item_data(data, false);
    EXPECT_EQ(tint("lineart"), Color::black()) << "absent";

    // The item still carries c1 and c2 colours, but this eye art is drawn untinted, lineart
    // included. The prefix decides this, since the piece and the item's base_type still say Shirt.
    data["prefix"] = "data:sprites/character/eyes/eyeshape/eye0024";
    piece->apply_item_data(data, false);
    for (const char* l : ALL) EXPECT_EQ(tint(l), Color::white()) << l;
}

TEST(PieceOffsets, BothFormsAndTheIdentityForEverythingElse) {
    ArtWorld w;
    w.start();
    auto piece = make_piece("Shirt_1");
    Sprite* c1 = sprite_of(*piece, "c1");
    Sprite* c2 = sprite_of(*piece, "c2");
    // c2 gets no entry in layer_offsets, so this skew has to be reset, while the drawing offset
    // belongs to the crop and preset shift and must stay.
    c2->set_skew(0.4f);
    c2->set_offset({5, 6});
    Json data = item("data:sprites/s0001");
    // In the object form, missing keys take the identity value: y is 0 and both scales are 1. The
    // key rot is in degrees, so 90 becomes pi / 2.
    data["layer_offsets"] = {{"c1", {{"x", 10}, {"rot", 90}}}, {"c3", Json::array({1})}};
    piece->apply_item_data(data, false);
    EXPECT_EQ(c1->position(), Vector2(10, 0));
    EXPECT_FLOAT_EQ(c1->rotation(), float(std::numbers::pi / 2));
    EXPECT_EQ(c1->scale(), Vector2(1, 1));
    EXPECT_EQ(c2->position(), Vector2());
    EXPECT_EQ(c2->skew(), 0.0f);
    EXPECT_EQ(c2->offset(), Vector2(5, 6)) << "drawing offsets survive";
    EXPECT_EQ(sprite_of(*piece, "c3")->position(), Vector2()) << "a list shorter than two";

    // The list form holds x and y only. The rotation from the previous item must go back to 0, as
    // offsets replace each other and do not build up.
    data["layer_offsets"] = {{"c1", Json::array({3, 4})}};
    piece->apply_item_data(data, false);
    EXPECT_EQ(c1->position(), Vector2(3, 4));
    EXPECT_EQ(c1->rotation(), 0.0f);
    // Unlike rot, skew is passed on without conversion, and a negative scale is kept, which
    // mirrors the layer.
    data["layer_offsets"] = {{"c1", {{"sx", 2}, {"sy", -1}, {"skew", 0.25}}}};
    piece->apply_item_data(data, false);
    EXPECT_EQ(c1->position(), Vector2());
    EXPECT_EQ(c1->scale(), Vector2(2, -1));
    EXPECT_FLOAT_EQ(c1->skew(), 0.25f);
}

// ---- overlays, clearing, the preset shift --------------------------------------------------

TEST(PieceOverlays, ChestModeVariantsAndTheTorsoFallback) {
    ArtWorld w;
    w.art("data:sprites/torso0001_c1.png");
    w.art("data:sprites/torso0001_chestc1.png");
    w.art("data:sprites/torso0001_chestline.png");
    // No torso0001_collarbone.png is listed, so the collar bone has to come from the shared
    // torso_collarbone.png.
    w.art("data:sprites/torso_collarbone.png");
    w.art("data:sprites/s0001_chest_c1.png");
    w.art("data:sprites/s0001_c1.png");
    w.start();
    auto torso = make_piece("Torso", true);
    Json data = item("data:sprites/torso0001");
    data["c1"] = "ff0000ff";
    data["c_line"] = "0000ffff";
    torso->apply_item_data(data, true);
    EXPECT_EQ(want_of(*sprite_of(*torso, "c1")), "data:sprites/torso0001_c1.png")
        << "only Shirt and Jacket pieces take chest variants";
    EXPECT_EQ(want_of(*sprite_of(*torso, "CollarBone")), "data:sprites/torso_collarbone.png");
    EXPECT_TRUE(sprite_of(*torso, "ChestC1")->visible());
    // ChestC1 borrows the c1 tint, while ChestLine and CollarBone borrow the line tint, so the
    // overlays match the body they lie on.
    EXPECT_EQ(sprite_of(*torso, "ChestC1")->modulate(), Color(1, 0, 0, 1));
    EXPECT_EQ(sprite_of(*torso, "ChestLine")->modulate(), Color(0, 0, 1, 1));
    EXPECT_EQ(sprite_of(*torso, "CollarBone")->modulate(), Color(0, 0, 1, 1));

    // Leaving chest mode hides the two chest overlays only. Their paths stay set, and the collar
    // bone is drawn in both modes.
    torso->apply_item_data(data, false);
    EXPECT_FALSE(sprite_of(*torso, "ChestC1")->visible());
    EXPECT_FALSE(sprite_of(*torso, "ChestLine")->visible());
    EXPECT_EQ(want_of(*sprite_of(*torso, "ChestC1")), "data:sprites/torso0001_chestc1.png")
        << "set even while hidden";
    EXPECT_TRUE(sprite_of(*torso, "CollarBone")->visible());

    auto shirt = make_piece("Shirt_1");
    shirt->apply_item_data(item("data:sprites/s0001"), true);
    EXPECT_EQ(want_of(*sprite_of(*shirt, "c1")), "data:sprites/s0001_chest_c1.png");
    EXPECT_EQ(want_of(*sprite_of(*shirt, "c2")), "");
}

TEST(PieceClearing, AnEmptyPrefixEmptiesThePieceAndKeepsTheRest) {
    ArtWorld w;
    w.art("data:sprites/s0001_c1.png");
    w.start();
    auto piece = make_piece("Shirt_1");
    Json data = item("data:sprites/s0001");
    data["c1"] = "ff0000ff";
    data["layer_clips"] = {{"c1", "c2"}};
    piece->apply_item_data(data, false);
    ASSERT_TRUE(sprite_of(*piece, "c1")->texture());
    piece->set_position({4, 5});
    piece->set_scale({2, 2});
    piece->set_rotation(1.0f);
    // An empty prefix and a missing prefix key must act alike.
    for (const Json& empty : {item(""), Json{{"unique_id", "Shirt_1"}}}) {
        piece->apply_item_data(empty, false);
        EXPECT_EQ(piece->current_prefix(), "");
        EXPECT_FALSE(sprite_of(*piece, "c1")->texture());
        EXPECT_EQ(piece->position(), Vector2());
        EXPECT_EQ(piece->scale(), Vector2(1, 1));
        EXPECT_EQ(piece->rotation(), 0.0f);
        // The empty item has neither a colour nor layer_clips, so both values checked here come
        // from the earlier item: clearing removes the picture and the piece's transform and leaves
        // these alone.
        EXPECT_EQ(sprite_of(*piece, "c1")->modulate(), Color(1, 0, 0, 1));
        EXPECT_EQ(piece->key_as<JsonValue>("layer_clips")->value, (Json{{"c1", "c2"}}));
    }
}

TEST(PresetShift, ShiftsDoNotAddUpAndSurviveImageChanges) {
    ArtWorld w;
    w.rects["data:sprites/a_c1.png"] = {100, 200, 300, 400};
    w.start();
    auto piece = make_piece("Shirt_1");
    Sprite* c1 = sprite_of(*piece, "c1");
    c1->set_offset({10, 0});
    // The shift is subtracted from the sprite's original offset each time: 10 - 5 = 5, then 10 - 2
    // = 8 and not 3.
    piece->set_preset_shift({5, 0});
    piece->set_preset_shift({2, 0});
    EXPECT_EQ(c1->offset(), Vector2(8, 0));
    // The texture has the size of the grown crop, so it counts as pre-cropped and moves by (-310,
    // -190).
    c1->set_texture(Texture::create(Image::blank(304, 404)));
    ClothingSlot::_apply_region(*c1, "data:sprites/a_c1.png");
    EXPECT_EQ(c1->offset(), Vector2(8 - 310, -190)) << "the crop adds to the shifted base";
    piece->set_preset_shift({0, 0});
    // Taking the shift back restores the base of 10 and keeps the crop's part, giving 10 - 310 =
    // -300.
    EXPECT_EQ(c1->offset(), Vector2(10 - 310, -190));
}

// ---- patterns ------------------------------------------------------------------------------

TEST(PiecePatterns, OnePatternOverEveryFillLayerMasksKeptAndRemoval) {
    ArtWorld w;
    w.pattern("stripes_h");
    w.pattern("sparkle");
    w.start();
    auto piece = make_piece("Torso", true);
    const MaterialRef mask = Material::create(Shader::default_sprite());
    // This material was not put there by a pattern, so neither applying nor removing one may
    // replace it.
    sprite_of(*piece, "c4")->set_material(mask);
    Json data = item("data:sprites/s0001");
    // Two layers ask for different patterns, but a piece wears one: the entry for c3 wins over c5,
    // although c5 is written first.
    data["patterns"] = {{"c5", "sparkle"}, {"c3", "stripes_h"}};
    piece->apply_item_data(data, false);
    // Asking for the same name and colour returns the same shared material, which is why the
    // checks below can compare references. No pattern_cols is given, so the colour used is the
    // default 2f3350ff.
    const MaterialRef pattern = ClothingSlot::pattern_material("stripes_h", "2f3350ff");
    ASSERT_TRUE(pattern);
    for (const char* l : {"c1", "c2", "c3", "c5", "c8", "ChestC1"}) {
        EXPECT_EQ(sprite_of(*piece, l)->material(), pattern) << l;
        EXPECT_TRUE(sprite_of(*piece, l)->has_key("pattern_mat")) << l;
    }
    EXPECT_EQ(sprite_of(*piece, "c4")->material(), mask) << "a mask material stays";
    for (const char* l : {"lineart", "CollarBone", "ChestLine"})
        EXPECT_FALSE(sprite_of(*piece, l)->material()) << l;
    const auto* colour = pattern->param("pattern_colour");
    ASSERT_TRUE(colour);
    EXPECT_FLOAT_EQ(std::get<ParamVec4>(*colour)[0], 0x2f / 255.0f);

    // The colour is looked up under the layer whose pattern was chosen, here c3, and a new colour
    // means a different material.
    data["pattern_cols"] = {{"c3", "ff0000ff"}};
    piece->apply_item_data(data, false);
    EXPECT_EQ(sprite_of(*piece, "c1")->material(),
              ClothingSlot::pattern_material("stripes_h", "ff0000ff"));

    data.erase("patterns");
    // Set by hand so that the removal has something to undo: it must clear the material and its
    // pattern_mat key and also put the repeat mode back to Inherit.
    sprite_of(*piece, "c1")->set_texture_repeat(TextureRepeat::Enabled);
    piece->apply_item_data(data, false);
    EXPECT_FALSE(sprite_of(*piece, "c1")->material());
    EXPECT_FALSE(sprite_of(*piece, "c1")->has_key("pattern_mat"));
    EXPECT_EQ(sprite_of(*piece, "c1")->texture_repeat(), TextureRepeat::Inherit);
    EXPECT_EQ(sprite_of(*piece, "c4")->material(), mask);

    data["patterns"] = {{"c1", "missing"}};
    piece->apply_item_data(data, false);
    EXPECT_FALSE(sprite_of(*piece, "c1")->material()) << "no picture, no pattern";
    // A name that tries to leave the pattern folder gives no material.
    EXPECT_FALSE(ClothingSlot::pattern_material("../stripes_h", "ffffffff"));
}

TEST(PiecePatterns, TheSharedCacheKeepsSixtyFourFirstInFirstOut) {
    ArtWorld w;
    w.pattern("p");
    w.start();
    const MaterialRef first = ClothingSlot::pattern_material("p", "00000000");
    ASSERT_TRUE(first);
    // Holding references keeps the materials alive after the cache drops them, so a newly made one
    // cannot reuse an old address and look equal to it. As i starts at 1, made[i] holds the
    // material for colour i.
    std::vector<MaterialRef> made{first};
    for (int i = 1; i < 64; ++i) {
        // Eight hex digits and the terminating zero.
        char col[9];
        std::snprintf(col, sizeof col, "%08x", i);
        made.push_back(ClothingSlot::pattern_material("p", col));
    }
    EXPECT_EQ(ClothingSlot::pattern_cache_size(), 64u);
    EXPECT_EQ(ClothingSlot::pattern_material("p", "00000000"), first) << "a hit does not renew";
    ClothingSlot::pattern_material("p", "ffffffff");  // the 65th pair
    EXPECT_EQ(ClothingSlot::pattern_cache_size(), 64u);
    // The first pair is made anew by this lookup, which pushes out the next oldest, 00000001. That
    // leaves 00000002 as the oldest entry still cached, and the last line checks that it is the
    // same material as before.
    EXPECT_NE(ClothingSlot::pattern_material("p", "00000000"), first) << "the first went";
    EXPECT_EQ(ClothingSlot::pattern_material("p", "00000002"), made[2]);
}

}  // namespace
}  // namespace pt
