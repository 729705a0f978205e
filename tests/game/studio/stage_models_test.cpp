/*
 * Checks the stage rules through plain model and helper classes: reading prop entries, paging the
 * popup's tabs, writing and reading the stage record, naming imports and keeping the saved scene
 * list. JSON goes in and values are compared on the way out, so unusable input shows up as a
 * default or a held value. Cells are worked out from the model's current tab and page, which is
 * why the tests set those before asking for a cell. After a change to the scene list,
 * refresh_saved runs before the cells are read. The builders with_imports and scenes_document give
 * several tests the same starting point.
 */
#include "engine/resources/colour.hpp"
#include "engine/resources/json.hpp"
#include "game/studio/prop_entry.hpp"
#include "game/studio/saved_scenes.hpp"
#include "game/studio/stage_imports.hpp"
#include "game/studio/stage_model.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace pt {
namespace {

using Tab = StageModel::Tab;

Json parse(const char* text) {
    return Json::parse(text);
}

// ---- props ----------------------------------------------------------------------------------

TEST(PropEntryRules, PlacementIsCleanedAsRead) {
    // The fallback for whatever an entry lacks or gets wrong. Its scale is 0.8 and not 1, so a
    // result of 0.8 can be told from a plain default.
    const PropEntry::Placement rebuilt{{960, 640}, {0.8f, 0.8f}, 0, false};
    struct Case {
        const char* entry;
        Vector2 position, scale;
        double rot;
    };
    // Each field is judged by itself. In the third case -9 is held to -3, because the size limit
    // is 3 and the sign is kept, 0.01 is raised to 0.2, and the missing position still comes from
    // the fallback.
    const Case cases[] = {
        {R"({"x": 100, "y": 200, "sx": 2, "sy": 2, "rot": 30})", {100, 200}, {2, 2}, 30},
        {R"({"sx": 0, "sy": 0})", {960, 640}, {0.8f, 0.8f}, 0},    // zero: the rebuilt scale
        {R"({"sx": -9, "sy": 0.01})", {960, 640}, {-3, 0.2f}, 0},  // held, sign kept
        {R"({"x": "left", "sx": "big", "rot": null})", {960, 640}, {0.8f, 0.8f}, 0},
        {R"({"x": 1e999})", {960, 640}, {0.8f, 0.8f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // 1e999 is no JSON number here: the project's reader refuses it, so build it by hand.
        Json entry = std::string_view(c.entry).find("1e999") != std::string_view::npos
                         ? Json{{"x", std::numeric_limits<double>::infinity()}}
                         : parse(c.entry);
        const PropEntry::Placement p = PropEntry::read(entry, rebuilt);
        EXPECT_EQ(p.position, c.position);
        EXPECT_FLOAT_EQ(p.scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(p.scale.y, c.scale.y);
        EXPECT_DOUBLE_EQ(p.rotation, c.rot);
    }
}

TEST(PropEntryRules, LayersWithoutTintsAreWhiteAndTintsMatchByPlace) {
    // The two lists treat bad items differently. The number 4 is dropped from the layers, while
    // the unreadable tint 7 keeps its place as white; if it were dropped too, red would slide from
    // the line layer onto the first one.
    const Json entry =
        parse(R"({"layers": ["a_c1.png", 4, "a_line.png"], "tints": [7, "ff0000ff"]})");
    EXPECT_EQ(PropEntry::layers_of(entry), (std::vector<std::string>{"a_c1.png", "a_line.png"}));
    const std::vector<Color> tints = PropEntry::tints_of(entry);
    ASSERT_EQ(tints.size(), 2u);
    EXPECT_EQ(tints[0], Color::white());
    EXPECT_EQ(tints[1], (Color{1, 0, 0, 1}));
    // Without a tints key the list is empty, not filled with one white per layer, so a caller must
    // not index it by layer without checking its size.
    EXPECT_TRUE(PropEntry::tints_of(parse(R"({"layers": ["x"]})")).empty());
    EXPECT_EQ(PropEntry::name_of("user:stage_props/import_3.png"), "import_3");
    EXPECT_EQ(PropEntry::name_of(""), "Prop");
}

// An art index filled by hand. A path is known when it has an entry in used_rects, even an empty
// one, and clearing ok plays an index that cannot be read.
class FakeIndex : public PropArtIndex {
public:
    bool readable() override { return ok; }
    bool has(const std::string& p) const override { return used_rects.count(p) > 0; }
    // Throws for an unknown path, so the code under test has to ask has() first; a skipped check
    // fails the test instead of passing with an empty rectangle.
    RectI used(const std::string& p) const override { return used_rects.at(p); }
    Vector2 canvas(const std::string&) const override { return {1120, 1180}; }
    RectI file_rect(const std::string&) const override { return {}; }
    bool ok = true;
    std::map<std::string, RectI> used_rects;
};

TEST(PropEntryRules, ContentOffsetCentresTheJoinedVisibleArt) {
    FakeIndex index;
    // The second colour layer is known but shows nothing. Its empty rectangle must not join in, or
    // it would pull the joined corner from (100, 100) to the origin.
    index.used_rects = {
        {"p_c1.png", {100, 200, 200, 100}}, {"p_line.png", {300, 100, 100, 100}}, {"p_c2.png", {}}};
    // Joined: (100, 100) to (400, 300), centre (250, 200); canvas centre (560, 590).
    EXPECT_EQ(PropEntry::content_offset({"p_c1.png", "p_c2.png", "p_line.png"}, index),
              (Vector2{310, 390}));
    EXPECT_EQ(PropEntry::union_rect({"p_c1.png", "p_line.png"}, index),
              (RectI{100, 100, 300, 200}));
    // One unknown layer gives up the whole offset; the result is zero and not an offset worked out
    // from the layers that are known.
    EXPECT_EQ(PropEntry::content_offset({"p_c1.png", "missing.png"}, index), (Vector2{}));
    // The rectangle for this layer is still in the map, so the zero offset and empty union below
    // come from the unreadable index alone.
    index.ok = false;
    EXPECT_EQ(PropEntry::content_offset({"p_c1.png"}, index), (Vector2{}));
    EXPECT_TRUE(PropEntry::union_rect({"p_c1.png"}, index).empty());
}

TEST(PropEntryRules, PictureOffsetAndRecolourKeepTheirRules) {
    Image picture = Image::blank(100, 50);
    picture.fill_rect({10, 10, 20, 20}, {255, 0, 0, 255});
    // The picture's centre is (50, 25) and the red square's centre is (20, 20), so the art must
    // move by (30, 5) to sit in the middle. With no visible pixel there is nothing to centre and
    // the offset is zero.
    EXPECT_EQ(PropEntry::picture_offset(picture), (Vector2{30, 5}));
    EXPECT_EQ(PropEntry::picture_offset(Image::blank(8, 8)), (Vector2{}));
    // Red, green and blue come from the first colour and alpha from the second, so choosing a new
    // colour leaves a layer's transparency alone.
    EXPECT_EQ(PropEntry::recoloured({0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 0.5f}),
              (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(PropStripPages, NineLayersOnFiveSwatches) {
    // Arguments are layers, swatches and a page counted from zero. Page 1 starts at layer 5, and
    // the place left over after layer 8 is filled with -1, so the list still has one item per
    // swatch.
    const PropStrip::Page second = PropStrip::page(9, 5, 1);
    EXPECT_EQ(second.pages, 2);
    EXPECT_EQ(second.layers, (std::vector<int>{5, 6, 7, 8, -1}));
    EXPECT_EQ(PropStrip::page(9, 5, 7).page, 1);  // held to the last page
    // Turning wraps at both ends, unlike asking for a page directly: one step past the last page
    // gives 0, and one step back from 0 gives 1.
    EXPECT_EQ(PropStrip::turned(1, 1, 2), 0);
    EXPECT_EQ(PropStrip::turned(0, -1, 2), 1);
    EXPECT_EQ(PropStrip::page(1, 5, 0).pages, 1);
    // With no swatches there is no page size to divide by; the answer is an empty list.
    EXPECT_EQ(PropStrip::page(3, 0, 0).layers.size(), 0u);
}

// ---- the popup model ------------------------------------------------------------------------

TEST(StageModelTabs, BackgroundPagesAndGridShapes) {
    StageModel m;
    m.base_columns = 3;
    // Eleven backgrounds fill two pages of six, but the tab still offers five; the remaining pages
    // are just empty.
    EXPECT_EQ(m.pages(Tab::Background), 5);
    EXPECT_EQ(m.entries(Tab::Background).size(), 11u);
    // Counts the filled cells of a page by setting m.page directly, which works because cell()
    // reads the model's own page.
    const auto filled = [&m](int page) {
        m.page = page;
        int n = 0;
        for (int i = 0; i < m.shape(Tab::Background).cells; ++i)
            if (m.cell(i).kind == StageModel::Cell::Kind::Entry) ++n;
        return n;
    };
    EXPECT_EQ(filled(0), 6);
    EXPECT_EQ(filled(1), 5);
    EXPECT_EQ(filled(2), 0);
    m.page = 1;
    // Numbers run on across pages: one full page of 6, then index 4, plus 1 because people count
    // from one, makes 11.
    EXPECT_EQ(m.cell(4).number, 11);
    EXPECT_EQ(m.cell(4).entry->id, "bga");
    EXPECT_EQ(m.shape(Tab::Props), (StageModel::Shape{7, 14, true}));
    EXPECT_EQ(m.shape(Tab::Import), (StageModel::Shape{6, 12, false}));
    // Taking away the props tab also changes the Import grid, from 6 columns and 12 cells to 3
    // columns and 6 cells.
    m.has_props_tab = false;
    EXPECT_EQ(m.shape(Tab::Import), (StageModel::Shape{3, 6, false}));
    m.switch_tab(Tab::Background);
    m.turn_page(9);
    EXPECT_EQ(m.page, 4);
    EXPECT_TRUE(m.entries(Tab::Foreground).empty());
}

TEST(StageModelStage, ScaleTintAndLayerColours) {
    StageModel m;
    // Both axes are held between 0.2 and 4, each by itself. In the second step x is already at 0.2
    // and stays, while y still moves by 0.05 to 0.95.
    m.scale = {4.0f, 1.0f};
    m.step_scale({StageModel::SCALE_STEP, 0});
    EXPECT_FLOAT_EQ(m.scale.x, 4.0f);
    m.scale = {0.2f, 1.0f};
    m.step_scale({-StageModel::SCALE_STEP, -StageModel::SCALE_STEP});
    EXPECT_FLOAT_EQ(m.scale.x, 0.2f);
    EXPECT_FLOAT_EQ(m.scale.y, 0.95f);

    // Choosing a tint on a fresh model lifts its strength to 0.1, since at strength zero the new
    // colour would not show. The alpha of 0.3 is replaced by 1, as strength is held in
    // tint_amount.
    m.set_tint({1, 0, 0, 0.3f});
    EXPECT_FLOAT_EQ(m.tint_amount, 0.1f);
    EXPECT_EQ(m.tint.a, 1.0f);
    // Steps past either end stay exactly on 0 and 1, so these checks can compare without a
    // tolerance.
    m.tint_amount = 0;
    m.step_tint(-StageModel::TINT_STEP);
    EXPECT_EQ(m.tint_amount, 0.0f);
    m.tint_amount = 1;
    m.step_tint(StageModel::TINT_STEP);
    EXPECT_EQ(m.tint_amount, 1.0f);
    // Half a red tint: each channel moves half way from white to red.
    m.tint_amount = 0.5f;
    EXPECT_EQ(m.wash(), (Color{1, 0.5f, 0.5f, 1}));

    EXPECT_FALSE(m.set_layer_colour(0, {0, 1, 0, 1}));  // nothing applied
    m.applied = "bga";
    // Layers count from zero and bga has three, so index 3 is refused. The blue refused while bg3
    // is applied must not reach bga either, and the check after switching back still finds green.
    ASSERT_TRUE(m.set_layer_colour(1, {0, 1, 0, 1}));
    EXPECT_FALSE(m.set_layer_colour(3, {0, 1, 0, 1}));
    m.applied = "bg3";
    EXPECT_FALSE(m.set_layer_colour(1, {0, 0, 1, 1}));
    m.applied = "bga";
    EXPECT_EQ(StageEntries::layer_colour(*m.applied_background(), 1), (Color{0, 1, 0, 1}));
    m.reset();
    EXPECT_EQ(m.applied, "");
    // After a reset nothing is applied, so the background is looked up by id to see that its own
    // colours went back to white as well.
    EXPECT_EQ(StageEntries::layer_colour(*m.find_background("bga"), 1), Color::white());
}

TEST(StageModelStage, OnePendingQuestionAtATime) {
    StageModel m;
    // A second question replaces the first and does not wait behind it. Taking the question also
    // clears it, so one yes cannot be acted on twice.
    m.ask(StageModel::Pending::Kind::SceneDelete, "sc_1_2");
    m.ask(StageModel::Pending::Kind::Reset);
    const StageModel::Pending p = m.take();
    EXPECT_EQ(p.kind, StageModel::Pending::Kind::Reset);
    EXPECT_EQ(m.take().kind, StageModel::Pending::Kind::None);
}

// ---- configuration --------------------------------------------------------------------------

StageModel with_imports() {
    StageModel m;
    // Both pictures have the same file name; the kind's folder keeps their ids apart, as
    // user:stage_bgs/import_0.png and user:stage_fgs/import_0.png.
    m.imported_bgs.push_back(
        StageImports::entry_for(*StageImports::kind("bg"), "import_0.png", 100));
    m.imported_fgs.push_back(
        StageImports::entry_for(*StageImports::kind("fg"), "import_0.png", 100));
    return m;
}

TEST(StageConfigCodec, WritesTheAppliedBackgroundsLayersAndColours) {
    StageModel m = with_imports();
    m.applied = "bga";
    ASSERT_TRUE(m.set_layer_colour(0, {1, 0, 0, 1}));
    Json c = m.config();
    EXPECT_EQ(c["layers"].size(), 3u);
    EXPECT_EQ(c["layers"][0], "data:data/Backgrounds/bga1.png");
    // The applied_colours list has one colour for each applied layer, with white for the two that
    // were not set. The colours table is keyed by background id and keeps a choice while another
    // background is applied.
    EXPECT_EQ(c["applied_colours"], parse(R"(["ff0000ff", "ffffffff", "ffffffff"])"));
    EXPECT_EQ(c["colours"]["bga"][0], "ff0000ff");
    m.applied = "user:stage_bgs/import_0.png";
    c = m.config();
    EXPECT_EQ(c["layers"], parse(R"(["user:stage_bgs/import_0.png"])"));
    EXPECT_EQ(c["applied_colours"], parse(R"(["ffffffff"])"));
    m.applied.clear();
    c = m.config();
    EXPECT_EQ(c["applied"], "");
    EXPECT_TRUE(c["layers"].empty());
    // The stage state carries the colours of what is applied but not the table for every
    // background, so it describes one stage and not the player's other choices.
    EXPECT_TRUE(m.stage_state().contains("applied_colours"));
    EXPECT_FALSE(m.stage_state().contains("colours"));
}

TEST(StageConfigCodec, ReadsBackWithBoundsAndDefaults) {
    struct Case {
        const char* record;
        float tint_amount, sx;
    };
    // Numbers out of range are held to the nearest limit and wrong types take the default. A zero
    // sx becomes 0.2 here, whereas a prop entry's zero falls back to its rebuilt scale.
    for (const Case& c :
         {Case{R"({"tint_amt": 5, "sx": 9})", 1, 4}, Case{R"({"tint_amt": -1, "sx": 0})", 0, 0.2f},
          Case{R"({"tint_amt": "lots", "sx": "wide"})", 0, 1}}) {
        SCOPED_TRACE(c.record);
        StageModel m;
        m.read_config(parse(c.record));
        EXPECT_FLOAT_EQ(m.tint_amount, c.tint_amount);
        EXPECT_FLOAT_EQ(m.scale.x, c.sx);
    }
    StageModel m = with_imports();
    // The imports must be in the model before the record is read, or the foreground id would find
    // no entry. The one stored colour covers layer 0 and the others stay white, a six-digit tint
    // reads as opaque, and the name that is not text is dropped.
    m.read_config(parse(R"({"colours": {"bga": ["ff0000ff"]}, "applied": "bga",
                            "fg": "user:stage_fgs/import_0.png", "tint": "00ff00",
                            "names": {"user:stage_bgs/import_0.png": "Beach", "x": 3}})"));
    const StageEntry* bga = m.applied_background();
    ASSERT_NE(bga, nullptr);
    EXPECT_EQ(StageEntries::layer_colour(*bga, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(StageEntries::layer_colour(*bga, 1), Color::white());
    EXPECT_EQ(StageEntries::layer_colour(*bga, 2), Color::white());
    EXPECT_NE(m.applied_foreground(), nullptr);
    EXPECT_EQ(m.tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(m.names.size(), 1u);
    EXPECT_EQ(m.config()["names"]["user:stage_bgs/import_0.png"], "Beach");

    // A picture deleted outside the popup is not applied, and the next write says so.
    StageModel gone;
    gone.read_config(parse(R"({"applied": "user:stage_bgs/import_7.png", "fg": "x"})"));
    EXPECT_EQ(gone.applied_background(), nullptr);
    EXPECT_EQ(gone.config()["applied"], "");
    EXPECT_EQ(gone.config()["fg"], "");
}

TEST(StageConfigCodec, SavedStageTakesEveryValueAndFallsBackToTheFirstBackground) {
    StageModel m = with_imports();
    m.scale = {2, 2};
    // A saved stage replaces everything: the scale of 2 goes back to 1 because the record has
    // none. An empty background becomes bg2 here, while the popup's own configuration may leave it
    // empty.
    m.apply_saved_stage(parse(R"({"applied": "", "fg": "user:stage_fgs/import_0.png"})"));
    EXPECT_EQ(m.applied, "bg2");
    EXPECT_EQ(m.scale, (Vector2{1, 1}));
    EXPECT_EQ(m.fg, "user:stage_fgs/import_0.png");
    m.apply_saved_stage(parse(R"({"applied": "bga", "applied_colours": ["0000ffff"], "sy": 7})"));
    EXPECT_EQ(StageEntries::layer_colour(*m.applied_background(), 0), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(m.scale.y, 4.0f);
    EXPECT_EQ(m.fg, "");
    // A record that is not an object is treated like one with no values, so the stage still ends
    // up with a background.
    m.apply_saved_stage(Json::array());
    EXPECT_EQ(m.applied, "bg2");
}

TEST(StageConfigCodec, MissingSceneAssets) {
    StageModel m = with_imports();
    const auto exists = [](const std::string& p) { return p == "user:stage_props/import_1.png"; };
    struct Case {
        const char* data;
        bool missing;
    };
    // Built-in art is not reported missing, even the data: path ending in gone, and an item that
    // is not an object is passed over. Player files count as missing when neither the model nor
    // the exists callback knows them.
    for (const Case& c : {
             Case{R"({})", false},
             Case{R"({"stage": {"applied": "bg4", "fg": ""}})", false},
             Case{R"({"stage": {"applied": "user:stage_bgs/import_9.png"}})", true},
             Case{R"({"stage": {"fg": "user:stage_fgs/import_3.png"}})", true},
             Case{R"({"props": [{"path": "user:stage_props/import_1.png"}]})", false},
             Case{R"({"props": [{"path": "user:stage_props/import_2.png"}]})", true},
             Case{R"({"props": [{"path": "user:custom_assets/ca_1_1/x.png"}]})", true},
             Case{R"({"props": [{"path": "data:sprites/character/props/gone"}, 5]})", false},
         }) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(m.scene_assets_missing(parse(c.data), exists), c.missing);
    }
}

// ---- imports --------------------------------------------------------------------------------

TEST(StageImportNames, NumbersComeFromTheHighestFile) {
    using V = std::vector<std::string>;
    EXPECT_EQ(StageImports::next_name({}), "import_0.png");
    EXPECT_EQ(StageImports::next_name(V{"import_0.png", "import_4.png"}), "import_5.png");
    // A matching name without digits counts as number 0, so the next is 1. Names with another
    // start or ending do not count at all, which is why the .jpg numbered 3 still leaves 0 free.
    EXPECT_EQ(StageImports::next_name(V{"import_x.png"}), "import_1.png");
    EXPECT_EQ(StageImports::next_name(V{"photo.png", "import_3.jpg"}), "import_0.png");
    // Too many digits are held at the largest value and do not wrap round to a small number that
    // may be in use.
    EXPECT_EQ(StageImports::import_number("import_99999999999999999999999999.png"),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(StageImports::import_number("import_.png"), 0u);
    EXPECT_FALSE(StageImports::import_number("other_1.png"));
}

TEST(StageImportNames, OnlyFilesDirectlyInTheStageFolders) {
    EXPECT_NE(StageImports::kind_of_path("user:stage_bgs/import_0.png"), nullptr);
    EXPECT_STREQ(StageImports::kind_of_path("user:stage_props/a.png")->key, "prop");
    // Each path breaks one rule: a subfolder, no file name, another folder, a step upwards,
    // another scheme, and no scheme.
    for (const char* bad :
         {"user:stage_bgs/sub/a.png", "user:stage_bgs/", "user:custom_assets/a.png",
          "user:../stage_bgs/a.png", "data:stage_bgs/a.png", "stage_bgs/a.png"})
        EXPECT_EQ(StageImports::kind_of_path(bad), nullptr) << bad;
}

TEST(StageImportNames, TabOrderPagesAndTheNewPicturesPage) {
    StageModel m;
    m.imported_props.push_back(
        StageImports::entry_for(*StageImports::kind("prop"), "import_0.png", 50));
    m.imported_fgs.push_back(
        StageImports::entry_for(*StageImports::kind("fg"), "import_0.png", 50));
    m.imported_bgs.push_back(
        StageImports::entry_for(*StageImports::kind("bg"), "import_9.png", 50));
    m.imported_bgs.push_back(
        StageImports::entry_for(*StageImports::kind("bg"), "import_10.png", 50));
    const auto list = m.entries(Tab::Import);
    ASSERT_EQ(list.size(), 4u);
    // Kinds are grouped as backgrounds, foregrounds, props, whatever order they were added in.
    // Both backgrounds were made with the same 50, and import_10 then leads import_9, as it does
    // in text order.
    EXPECT_EQ(list[0]->id, "user:stage_bgs/import_10.png");
    EXPECT_EQ(list[1]->id, "user:stage_bgs/import_9.png");
    EXPECT_EQ(list[2]->type, "fg");
    EXPECT_EQ(list[3]->type, "prop");
    m.switch_tab(Tab::Import);
    // The first cell of the Import tab holds no entry, so the pictures start at cell 1, which is
    // numbered 1.
    EXPECT_EQ(m.cell(0).kind, StageModel::Cell::Kind::Blank);
    EXPECT_EQ(m.cell(1).number, 1);

    m.imported_bgs.clear();
    for (int i = 0; i < 60; ++i)
        m.imported_bgs.push_back(StageImports::entry_for(
            *StageImports::kind("bg"), "import_" + std::to_string(i) + ".png", 100 + i));
    // Sixty pictures and the blank cell need 61 places, so six pages of 12. The last picture sits
    // at place 60 counted from zero, and 60 / 12 is page 5.
    EXPECT_EQ(m.pages(Tab::Import), 6);
    m.show_import("user:stage_bgs/import_59.png");
    EXPECT_EQ(m.page, 5);
    EXPECT_EQ(StageImports::tab_pages(0, 12, 5), 5);
}

// ---- saved scenes ---------------------------------------------------------------------------

Json scenes_document(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(
            {{"id", "sc_1_" + std::to_string(i)}, {"when", i}, {"data", Json::object()}});
    return {{"scenes", list}};
}

TEST(SavedSceneList, FullListPagesAndNumbers) {
    StageModel m;
    // The list is full at 89 scenes because the new-scene card takes a place too: 7 pages of 12
    // and 6 more make 90.
    m.scenes.load(scenes_document(89));
    m.refresh_saved();
    EXPECT_TRUE(m.scenes.full());
    EXPECT_FALSE(m.scenes.add_first("sc_2_1", 5, Json::object()));
    m.switch_tab(Tab::Saved);
    const auto filled = [&m](int page) {
        m.page = page;
        int n = 0;
        for (int i = 0; i < 12; ++i)
            if (m.cell(i).kind == StageModel::Cell::Kind::Entry) ++n;
        return n;
    };
    EXPECT_EQ(filled(6), 12);
    EXPECT_EQ(filled(7), 6);
    EXPECT_EQ(filled(8), 0);
    EXPECT_EQ(m.pages(Tab::Saved), 15);

    // A full list has to lose a scene before another can be added. The card then stays in cell 0
    // with number 0, and the newest scene follows it as number 2.
    ASSERT_TRUE(m.scenes.remove("sc_1_40"));
    ASSERT_TRUE(m.scenes.add_first("sc_2_1", 5, Json::object()));
    m.refresh_saved();
    m.page = 0;
    EXPECT_EQ(m.cell(0).entry->type, "saved_new");
    EXPECT_EQ(m.cell(0).number, 0);
    EXPECT_EQ(m.cell(1).entry->id, "sc_2_1");
    EXPECT_EQ(m.cell(1).number, 2);
    ASSERT_EQ(m.cell(1).entry->layers.size(), 1u);
    EXPECT_EQ(m.cell(1).entry->layers[0], "user:saved_scenes/sc_2_1.png");
}

TEST(SavedSceneList, MalformedEntriesAreNeitherListedNorLost) {
    SavedScenes s;
    // Of five items one has both a text id and an object as data. The others are hidden from
    // count() and scene() but stay in the document at their old places, so the updated scene is
    // still item 3 there.
    s.load(parse(R"({"scenes": [5, {"id": 3, "data": {}}, {"id": "a", "data": []},
                                {"id": "sc_1_1", "when": "soon", "data": {}}, {"id": "x"}]})"));
    ASSERT_EQ(s.count(), 1u);
    EXPECT_EQ(SavedScenes::when_of(s.scene(0)), 0);
    ASSERT_TRUE(s.update("sc_1_1", 9, Json{{"chars", Json::array()}}));
    const Json doc = s.document();
    EXPECT_EQ(doc["scenes"].size(), 5u);
    EXPECT_EQ(doc["scenes"][0], 5);
    EXPECT_EQ(doc["scenes"][3]["when"], 9);
    // Loading a document of the wrong shape empties the list and leaves nothing of the previous
    // load.
    for (const char* bad : {R"([])", R"({"scenes": {}})", R"("x")"}) {
        s.load(parse(bad));
        EXPECT_EQ(s.count(), 0u) << bad;
    }
    // A drawn id that is taken is drawn again.
    s.load(scenes_document(2));
    int calls = 0;
    EXPECT_EQ(s.new_id([&calls] { return calls++ == 0 ? "sc_1_1" : "sc_1_7"; }), "sc_1_7");
}

TEST(SavedSceneList, DatesThumbnailIdsAndCrops) {
    // 23:30 on 1 January at UTC-5 is already 2 January in UTC.
    EXPECT_EQ(SavedScenes::date_text(1767328200), "Saved 02/01/2026");
    EXPECT_TRUE(SavedScenes::thumbnail_id("sc_1767328200_123"));
    // The id becomes part of a file name, so it must be exactly sc_, digits, an underscore and
    // digits; folders, endings and other prefixes are refused.
    for (const char* bad : {"sc_1_", "sc_a_1", "../sc_1_1", "sc_1_1.png", "wd_1_1"})
        EXPECT_FALSE(SavedScenes::thumbnail_id(bad)) << bad;
    struct Case {
        int w, h;
        RectI crop;
    };
    // The crop is the largest centred 16:9 area. At 1920x1200 the 120 spare rows leave 60 above;
    // at 1170x540 the width becomes 960 and the 210 spare columns leave 105 on the left.
    for (const Case& c :
         {Case{1920, 1080, {0, 0, 1920, 1080}}, Case{1920, 1200, {0, 60, 1920, 1080}},
          Case{1170, 540, {105, 0, 960, 540}}, Case{0, 5, {}}})
        EXPECT_EQ(SavedScenes::crop(c.w, c.h), c.crop) << c.w << "x" << c.h;
    const Image thumb = SavedScenes::thumbnail(Image::blank(1170, 540));
    EXPECT_EQ(thumb.width(), 480);
    EXPECT_EQ(thumb.height(), 270);
    EXPECT_TRUE(SavedScenes::thumbnail(Image()).empty());
}

}  // namespace
}  // namespace pt
