/*
 * Runs the studio screen and its stage popup in a live node tree and checks what the player would
 * see along with the files that are written. The fixture's open() builds the screen and steps
 * frames until the popup has started; close() saves the studio state and frees the screen, so a
 * test can open it again and see what was kept. Props live on the StudioScreen, while backgrounds,
 * imports and saved scenes go through the popup and its model. Nodes are often freed or changed a
 * frame later, so the tests step frames before they count them. File dialogs and captured frames
 * come from fakes.
 */
#include "game/studio/stage_popup.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/file_open_dialog.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/studio/stage_imports.hpp"
#include "game/studio/studio_screen.hpp"
#include "tests/game/shell/screen_fixture.hpp"
#include "tests/support/files.hpp"

#include <fstream>
#include <numbers>

namespace pt {
namespace {

using Tab = StageModel::Tab;

// Answers a capture at once, within the call, with a ready image. Its 1920x1200 shape is not 16:9,
// so a thumbnail made from it has to be cropped first.
class FakeFrames : public FrameReader {
public:
    void read_next_frame(Callback done) override {
        if (look) look();
        done(frame);
    }
    Image frame = Image::blank(1920, 1200);
    // Runs just before the frame is handed over, so a test can note what was visible at the moment
    // of capture.
    std::function<void()> look;
};

class StageTest : public testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before the services are used.
        if (IsSkipped()) return;
        register_studio_screens(services().screens());
    }
    StudioScreen* open() {
        ScreenContext ctx(&services(), nullptr, &services().loader());
        auto root = StudioScreen::build(ctx);
        // The screen is built directly and not through the registry, so the key that names it is
        // set by hand.
        root->set_key(ScreenRegistry::SCREEN_KEY, std::string(StudioScreen::PATH));
        // build() returns a base pointer; it is released and wrapped again in the same expression,
        // so the screen has an owner throughout.
        StudioScreen* s =
            show(std::unique_ptr<StudioScreen>(static_cast<StudioScreen*>(root.release())));
        // Setting up takes several frames. The loop stops as soon as the screen and the popup are
        // ready, and gives up after 30 frames so that a failure cannot hang the run.
        for (int i = 0; i < 30 && !(s->is_set_up() && popup() && popup()->is_started()); ++i)
            step_frames(1);
        EXPECT_TRUE(popup() && popup()->is_started());
        return s;
    }
    void close(StudioScreen* s) {
        // The state is saved while the nodes still exist; queue_free puts the removal off, and the
        // frame after it carries it out.
        s->_save_studio_state();
        s->queue_free();
        step_frames(1);
    }
    StagePopup* popup() const { return node<StagePopup>("StagePopup"); }
    Control* prop_popup() const { return node<Control>("PropPopup"); }
    // The first built-in prop's layers, as the Props tab offers it.
    const StageEntry& first_prop() const { return popup()->model.props.at(0); }
    // A toggle: it returns the new prop when it adds one and null when it takes the same prop off
    // again.
    Node2D* add_first_prop(StudioScreen* s) {
        const StageEntry& e = first_prop();
        return s->toggle_stage_prop_layered(e.id, e.layers, e.colours);
    }
    Json read_json(std::string_view name) {
        return Json::parse(testing::read_text(user_file(name)));
    }
    // A hidden toast reads as empty text, so an old message left in the label is not mistaken for
    // a new one.
    std::string toast() {
        auto* l = node<Label>("SaveToast");
        return l && l->visible() ? l->text() : "";
    }
    // A picture of the player's, stored as the stage popup stores imports.
    std::string store_picture(const char* folder, const char* name, Image picture) {
        std::filesystem::create_directories(user.path() / folder);
        EXPECT_TRUE(save_png(picture, user.path() / folder / name));
        return std::string("user:") + folder + "/" + name;
    }
    static Image square(int side, Rgba8 colour) {
        Image image = Image::blank(side, side);
        image.fill(colour);
        return image;
    }
};

TEST_F(StageTest, PropsToggleRememberAndComeBackFromTheAutosave) {
    StudioScreen* s = open();
    ASSERT_FALSE(popup()->model.props.empty());
    const std::string id = first_prop().id;
    Node2D* p = add_first_prop(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position(), (Vector2{960, 640}));
    EXPECT_EQ(s->_prop_sprites(p).size(), first_prop().layers.size());
    EXPECT_TRUE(p->key_or<std::string>("slot_id", "").starts_with("prop_"));
    p->set_position({400, 700});
    p->set_scale({-1.5f, 1.5f});
    p->set_rotation(float(20 * std::numbers::pi / 180));
    p->set_key("locked", true);
    EXPECT_EQ(add_first_prop(s), nullptr);  // the second toggle takes it off
    // The prop taken off is freed with the frame; without this step it could still be counted.
    step_frames(1);
    EXPECT_TRUE(s->_stage_props().empty());
    Node2D* back = add_first_prop(s);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->position(), (Vector2{400, 700}));
    EXPECT_EQ(back->scale(), (Vector2{-1.5f, 1.5f}));
    EXPECT_NEAR(double(back->rotation()) * 180 / std::numbers::pi, 20, 1e-4);
    EXPECT_TRUE(back->key_or<bool>("locked", false));
    // A reset forgets nothing of the memory; the next addition finds it again.
    back->set_position({1200, 800});
    s->clear_stage_props();
    step_frames(1);
    EXPECT_EQ(add_first_prop(s)->position(), (Vector2{400, 700}));

    // The autosave carries props and memory to the next visit.
    Node2D* now = s->_stage_props().front();
    // Half alpha is stored in eight bits: 0.5 * 255 rounds to 128, which is 80 in hex. It
    // therefore comes back as 128 / 255 and not as exactly 0.5.
    s->_prop_sprites(now)[0]->set_modulate({1, 0, 0, 0.5f});
    close(s);
    const Json saved = read_json(StudioScreen::STATE_FILE);
    ASSERT_EQ(saved["props"].size(), 1u);
    EXPECT_EQ(saved["props"][0]["path"], id);
    EXPECT_EQ(saved["props"][0]["tints"][0], "ff000080");
    EXPECT_TRUE(saved["prop_memory"].contains(id));
    StudioScreen* again = open();
    ASSERT_EQ(again->_stage_props().size(), 1u);
    Node2D* restored = again->_stage_props().front();
    EXPECT_EQ(restored->position(), (Vector2{400, 700}));
    EXPECT_EQ(again->_prop_sprites(restored)[0]->modulate(), (Color{1, 0, 0, 128.0f / 255}));
}

TEST_F(StageTest, SnapshotEntriesAreReadSafely) {
    StudioScreen* s = open();
    const StageEntry& e = first_prop();
    Json layers = Json::array();
    for (const std::string& l : e.layers) layers.push_back(l);
    // Three entries that must be dropped without stopping the rest: one that is no object, one
    // naming unknown built-in art, and a player path outside the stage folders. The good entry
    // comes after them.
    const Json props = Json::parse(R"([7, {"path": "data:nothing/here", "x": 5},
        {"path": "user:custom_assets/x.png"}])");
    Json list = props;
    // This entry has no y and no tints, a zero sx and an sy beyond the limit. It gives y 640,
    // white layers, the rebuilt x scale of 1 and a y scale held to -3.
    list.push_back({{"path", e.id}, {"layers", layers}, {"x", 300}, {"sx", 0}, {"sy", -9}});
    s->_restore_props(list);
    ASSERT_EQ(s->_stage_props().size(), 1u);
    Node2D* p = s->_stage_props().front();
    EXPECT_EQ(p->position(), (Vector2{300, 640}));
    EXPECT_FLOAT_EQ(p->scale().x, 1.0f);  // the rebuilt scale
    EXPECT_FLOAT_EQ(p->scale().y, -3.0f);
    for (Sprite* sprite : s->_prop_sprites(p)) EXPECT_EQ(sprite->modulate(), Color::white());
}

TEST_F(StageTest, PropPopupAdjustsAndTheStripPagesLayers) {
    StudioScreen* s = open();
    Node2D* p = add_first_prop(s);
    ASSERT_NE(p, nullptr);
    s->open_prop_popup(p);
    ASSERT_TRUE(prop_popup()->visible());
    // Starts at the upper limit, so a step up changes nothing. After the flip x is -3, and the
    // step down shortens its size to -2.9; added to the signed value, the step would have made the
    // prop larger.
    p->set_scale({3, 3});
    s->_on_prop_scale(0.1);
    EXPECT_EQ(p->scale(), (Vector2{3, 3}));
    s->_on_prop_flip();
    s->_on_prop_scale(-0.1);
    EXPECT_FLOAT_EQ(p->scale().x, -2.9f);
    // A typed value sets both axes to the same size, here 2, and the prop stays mirrored in x.
    s->_on_prop_scale_typed("-2");
    EXPECT_EQ(p->scale(), (Vector2{-2, 2}));
    // Angles wrap within one turn: 355 + 5 shows as 0 and not 360, and 725 less two full turns is
    // 5. Text that is no number leaves the angle as it was.
    p->set_rotation(float(355 * std::numbers::pi / 180));
    s->_on_prop_rotate(5);
    auto* angle = dynamic_cast<Label*>(prop_popup()->find_child("AngleValue"));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->text(), "0");
    s->_on_prop_angle_typed("725");
    EXPECT_EQ(angle->text(), "5");
    s->_on_prop_angle_typed("soon");
    EXPECT_EQ(angle->text(), "5");

    s->_open_prop_colour_menu();
    Control* menu = s->prop_colour_menu.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->visible());
    EXPECT_FALSE(prop_popup()->visible());
    const std::vector<Sprite*> sprites = s->_prop_sprites(p);
    // The alpha of 0.4 is set first to show that a new colour replaces red, green and blue but
    // leaves the layer's transparency.
    sprites[0]->set_modulate({1, 1, 1, 0.4f});
    s->_on_prop_colour_changed({0, 0, 1, 1}, "prop");
    EXPECT_EQ(sprites[0]->modulate(), (Color{0, 0, 1, 0.4f}));
    // Nine layers on five swatches: two pages, the fifth swatch hidden on the second.
    auto* holder = p;
    while (s->_prop_sprites(holder).size() < 9) {
        auto* extra = holder->make<Sprite>("Extra");
        extra->set_texture(sprites[0]->texture());
    }
    // The second page holds layers 5 to 8, so Swatch3 is the last one in use. Swatch4 has no
    // layer, and its frame must go with it or an empty outline would remain.
    s->_on_prop_strip_page(1);
    Node* row = menu->find_child("LayerRow");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(dynamic_cast<Control*>(row->get_node("Swatch3"))->visible());
    EXPECT_FALSE(dynamic_cast<Control*>(row->get_node("Swatch4"))->visible());
    EXPECT_FALSE(dynamic_cast<Control*>(row->get_node("Frame4"))->visible());
    // A slot counts within its page: slot 3 on the second page is layer 5 + 3 = 8. One more turn
    // goes from the last page back to the first.
    s->_on_prop_strip_slot(3);
    EXPECT_EQ(s->_prop_layer, 8);
    s->_on_prop_strip_page(1);
    EXPECT_EQ(s->_prop_strip_page, 0);
    // Removing the prop lets go of the popup and the menu.
    s->_on_prop_remove();
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(s->_active_prop.get(), nullptr);
}

TEST_F(StageTest, TapsHitTurnedAndMirroredPropsWithinTheirArt) {
    StudioScreen* s = open();
    const std::string id = store_picture("stage_props", "import_0.png", [] {
        Image image = Image::blank(200, 100);
        image.fill_rect({0, 0, 100, 100}, {255, 0, 0, 255});  // the left half shows
        return image;
    }());
    Node2D* p = s->toggle_stage_prop(id);
    ASSERT_NE(p, nullptr);
    // The visible half is centred on the prop: 100 wide, 100 high around (960, 640).
    EXPECT_EQ(s->_prop_content_rect(p), RectF(-50, -50, 200, 100));
    EXPECT_EQ(s->_prop_at({960, 640}), p);
    // 60 below the centre is outside the art, which reaches 50.
    EXPECT_EQ(s->_prop_at({960, 700}), nullptr);
    // Half size and a quarter turn swap the axes: 20 below the centre is within the 25, and 30 to
    // the right is outside it. A test against an unturned box would get these wrong.
    p->set_scale({-0.5f, 0.5f});
    p->set_rotation(float(std::numbers::pi / 2));
    // Turned a quarter: its 100 wide band now runs up and down, 25 each side of the centre.
    EXPECT_EQ(s->_prop_at({960, 660}), p);
    EXPECT_EQ(s->_prop_at({990, 640}), nullptr);
    // A character drawn under the prop still wins the tap.
    ASSERT_NE(s->_spawn(1), nullptr);
    s->figure_of(1)->set_position({960, 640});
    EXPECT_EQ(s->_char_at({960, 640}), s->figure_of(1));
}

TEST_F(StageTest, BackgroundsTintScaleAndTheirFile) {
    StudioScreen* s = open();
    StagePopup* sp = popup();
    sp->open();
    EXPECT_EQ(dynamic_cast<Label*>(sp->get_node("Panel/PageLabel"))->text(), "PAGE\n1/5");
    sp->press_cell(1);  // bg3
    auto* layer = node<Picture>("MenuBackground");
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->texture, nullptr);
    // The first tint starts at a strength of 10%, so red leaves the red channel at 1 and takes
    // green and blue down to 0.9.
    sp->set_stage_tint({1, 0, 0, 1});
    EXPECT_EQ(node<Label>("TintValue")->text(), "10%");
    EXPECT_EQ(layer->modulate(), (Color{1, 0.9f, 0.9f, 1}));
    sp->step_scale({0.05f, 0});
    // No save is asked for here; the popup writes its configuration as the changes are made. The
    // numbers are compared with a tolerance because they come from floats.
    Json cfg = read_json(StagePopup::CONFIG_FILE);
    EXPECT_EQ(cfg["applied"], "bg3");
    EXPECT_NEAR(cfg["sx"].get<double>(), 1.05, 1e-6);
    EXPECT_NEAR(cfg["tint_amt"].get<double>(), 0.1, 1e-6);
    // bga's colours survive another background and back.
    sp->model.page = 1;
    sp->press_cell(4);
    ASSERT_EQ(sp->model.applied, "bga");
    sp->set_layer_colour(2, {0, 1, 0, 1});
    EXPECT_TRUE(node<Picture>("StageBgL2")->visible());
    sp->model.page = 0;
    sp->press_cell(1);
    // bg3 does not use the third layer, so its picture must be hidden or bga's green would still
    // lie over it. The colour box is disabled for bg3 too.
    EXPECT_FALSE(node<Picture>("StageBgL2")->visible());
    auto* box = node<PictureButton>("Colour0");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->disabled());
    sp->model.page = 1;
    sp->press_cell(4);
    // The layer's green is multiplied by the stage tint, which gives 0.9 on screen. The file keeps
    // the plain 00ff00ff, so the tint is not applied a second time when the stage is loaded.
    EXPECT_EQ(node<Picture>("StageBgL2")->modulate(), (Color{0, 0.9f, 0, 1}));
    cfg = read_json(StagePopup::CONFIG_FILE);
    EXPECT_EQ(cfg["applied_colours"][2], "00ff00ff");
    EXPECT_EQ(cfg["layers"].size(), 3u);
    // The next visit dresses the stage from the file.
    close(s);
    open();
    EXPECT_EQ(popup()->model.applied, "bga");
    EXPECT_EQ(node<Picture>("StageBgL2")->modulate(), (Color{0, 0.9f, 0, 1}));
}

TEST_F(StageTest, BrokenFilesGiveDefaultsAndAreKeptAside) {
    // Nothing at all, JSON cut short, and two valid documents that are not objects. All four count
    // as broken, not just the text that fails to parse.
    for (const char* text : {"", "{\"applied\": \"bg3\"", "[]", "\"bg3\""}) {
        SCOPED_TRACE(text);
        // The files must be written before open(), which reads them. Each stream is a temporary
        // that closes at the end of its statement, so the text is on disk by then.
        std::ofstream(user_file(StagePopup::CONFIG_FILE)) << text;
        std::ofstream(user_file(StagePopup::SCENES_FILE)) << text;
        StudioScreen* s = open();
        StagePopup* sp = popup();
        EXPECT_EQ(sp->model.applied, "");
        EXPECT_EQ(sp->model.scenes.count(), 0u);
        // The first change writes a good configuration over the broken one, so the player's old
        // text must by then be in the .bad file, unchanged.
        sp->press_cell(1);
        EXPECT_EQ(read_json(StagePopup::CONFIG_FILE)["applied"], "bg3");
        EXPECT_EQ(testing::read_text(user_file(std::string(StagePopup::CONFIG_FILE) + ".bad")),
                  text);
        s->queue_free();
        step_frames(1);
        // Removed so that the next round cannot pass by reading the copy left by this one.
        std::filesystem::remove(user_file(std::string(StagePopup::CONFIG_FILE) + ".bad"));
    }
}

TEST_F(StageTest, ResetKeepsCharactersAndOneQuestionIsPending) {
    StudioScreen* s = open();
    StagePopup* sp = popup();
    ASSERT_NE(s->_spawn(1), nullptr);
    add_first_prop(s);
    sp->open();
    sp->press_cell(2);
    // Kept to compare after the reset, when the layer must show a different texture.
    const TextureRef own = node<Picture>("MenuBackground")->texture;
    // A scene deletion asked, then the popup closed: the reset asked after it is what a yes does.
    sp->model.scenes.add_first("sc_1_1", 1, Json::object());
    sp->ask_delete_scene("sc_1_1");
    sp->close();
    // Closing the popup drops the open question. Otherwise a later yes could delete the scene,
    // which is why the test also checks that the scene is still there after the reset.
    EXPECT_EQ(sp->model.pending.kind, StageModel::Pending::Kind::None);
    sp->open();
    sp->ask_reset();
    sp->confirm_yes();
    step_frames(1);
    EXPECT_TRUE(s->_stage_props().empty());
    EXPECT_TRUE(s->is_on_stage(1));
    EXPECT_EQ(sp->model.applied, "");
    EXPECT_TRUE(sp->model.scenes.has_id("sc_1_1"));
    EXPECT_NE(node<Picture>("MenuBackground")->texture, own);
}

TEST_F(StageTest, ImportedPicturesArePickedStoredUsedAndDeleted) {
    StudioScreen* s = open();
    StagePopup* sp = popup();
    // Makes the system's file dialog available. choose_file() then waits, and answer() delivers
    // the chosen path as the player would.
    fake.dialogs.open_offered = true;
    const std::filesystem::path picked = user.path() / "outside.png";
    ASSERT_TRUE(save_png(square(64, {0, 0, 255, 255}), picked));
    std::ofstream(user.path() / "broken.png") << "not a picture";
    sp->open();
    sp->switch_tab(Tab::Import);
    sp->open_import_picker();
    EXPECT_FALSE(sp->accept_import());  // nothing chosen yet
    sp->choose_file();
    // The dialog accepts the answer, but the file cannot be decoded, so no picture is pending and
    // the player can choose again.
    ASSERT_TRUE(fake.dialogs.answer({(user.path() / "broken.png").string()}));
    EXPECT_FALSE(sp->has_pending_picture());
    sp->choose_file();
    ASSERT_TRUE(fake.dialogs.answer({picked.string()}));
    ASSERT_TRUE(sp->has_pending_picture());
    // No kind was chosen, so the picture is stored as a background. Accepting it does not apply
    // it; that takes use_picture.
    ASSERT_TRUE(sp->accept_import());
    EXPECT_TRUE(std::filesystem::exists(user.path() / "stage_bgs" / "import_0.png"));
    const std::string bg = "user:stage_bgs/import_0.png";
    EXPECT_EQ(sp->model.tab, Tab::Import);
    sp->use_picture(bg);
    EXPECT_EQ(sp->model.applied, bg);
    EXPECT_EQ(node<Picture>("MenuBackground")->texture->width(), 64);

    // A prop picture lands on the stage with its popup open.
    sp->open_import_picker();
    sp->choose_import_kind("prop");
    sp->choose_file();
    ASSERT_TRUE(fake.dialogs.answer({picked.string()}));
    ASSERT_TRUE(sp->accept_import());
    // Numbers are counted in each folder by itself, so the first prop is import_0 as well,
    // although a background already has that name.
    const std::string prop = "user:stage_props/import_0.png";
    sp->use_picture(prop);
    EXPECT_EQ(s->_stage_props().size(), 1u);
    EXPECT_TRUE(prop_popup()->visible());
    EXPECT_FALSE(sp->visible());

    // Deleting: the background falls back to the first built-in one, the props leave.
    sp->open();
    // The picture is the applied background at this point, so deleting it has to choose another
    // one as well as remove the file.
    sp->ask_delete_picture(bg);
    sp->confirm_yes();
    EXPECT_EQ(sp->model.applied, "bg2");
    EXPECT_FALSE(std::filesystem::exists(user.path() / "stage_bgs" / "import_0.png"));
    sp->ask_delete_picture(prop);
    sp->confirm_yes();
    // The props made from the deleted picture leave with the frame, so they are counted after it.
    step_frames(1);
    EXPECT_TRUE(s->_stage_props().empty());
}

TEST_F(StageTest, WithoutAnyPickerTheGamesOwnDialogOpens) {
    open();
    StagePopup* sp = popup();
    const std::filesystem::path picked = user.path() / "outside.png";
    ASSERT_TRUE(save_png(square(8, {9, 9, 9, 255}), picked));
    sp->open_import_picker();
    // open_offered was not set here, so no system dialog can answer and the popup builds its own
    // as a child node.
    sp->choose_file();
    auto* dialog = dynamic_cast<FileOpenDialog*>(sp->find_child("StageFileDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->is_open());
    // Sends the signal the dialog would send on a choice; the picture must then become pending
    // just as it does with the system's dialog.
    dialog->file_selected.emit(picked.string());
    EXPECT_TRUE(sp->has_pending_picture());
}

TEST_F(StageTest, AWriteFailureKeepsThePickerOpen) {
    open();
    StagePopup* sp = popup();
    fake.dialogs.open_offered = true;
    const std::filesystem::path picked = user.path() / "outside.png";
    ASSERT_TRUE(save_png(square(8, {9, 9, 9, 255}), picked));
    // A file where the folder should be: the folder cannot be made.
    std::ofstream(user.path() / "stage_bgs") << "x";
    sp->open_import_picker();
    sp->choose_file();
    ASSERT_TRUE(fake.dialogs.answer({picked.string()}));
    // A failed write must change nothing: the chosen picture and the kind popup stay so that the
    // player can try again, and the model gains no entry for a file that does not exist.
    EXPECT_FALSE(sp->accept_import());
    EXPECT_TRUE(sp->has_pending_picture());
    EXPECT_TRUE(node<Control>("ImportKindPopup")->visible());
    EXPECT_TRUE(sp->model.imported_bgs.empty());
}

TEST_F(StageTest, SavedScenesHaveThumbnailsWithoutCharacters) {
    FakeFrames frames;
    // Installed before the screen opens, so that captures in this test go to the fake and not to a
    // renderer.
    FrameReader::install(&tree, &frames);
    StudioScreen* s = open();
    StagePopup* sp = popup();
    ASSERT_NE(s->_spawn(1), nullptr);
    add_first_prop(s);
    bool characters_hidden = false;
    // Looks during the capture itself, since the characters, the interface layer and the popup are
    // hidden just for that moment and are shown again by the time the test goes on.
    frames.look = [&] {
        auto* layer = node<CanvasLayer>("CanvasLayer");
        characters_hidden =
            !s->figure_of(1)->visible() && layer && !layer->visible() && !popup()->visible();
    };
    sp->open();
    sp->switch_tab(Tab::Saved);
    sp->press_cell(0);  // the new-scene card
    // A capture spans several frames; the count keeps a capture that never ends from blocking the
    // run.
    for (int i = 0; i < 10 && sp->is_capturing(); ++i) step_frames(1);
    step_frames(2);
    ASSERT_EQ(sp->model.scenes.count(), 1u);
    const std::string id = sp->model.scenes.scene(0)["id"];
    // The id is made at run time, so its form is checked and not its value. The thumbnail is then
    // looked for under that same id.
    EXPECT_TRUE(SavedScenes::thumbnail_id(id));
    const DecodeResult thumb = decode_image_file(user.path() / "saved_scenes" / (id + ".png"));
    ASSERT_TRUE(thumb.ok());
    EXPECT_EQ(thumb.image.width(), 480);
    EXPECT_EQ(thumb.image.height(), 270);
    EXPECT_EQ(toast(), "Scene saved");
    EXPECT_TRUE(characters_hidden);
    EXPECT_TRUE(s->figure_of(1)->visible());
    const Json file = read_json(StagePopup::SCENES_FILE);
    ASSERT_EQ(file["scenes"].size(), 1u);
    EXPECT_EQ(file["scenes"][0]["data"]["props"].size(), 1u);
    EXPECT_TRUE(file["scenes"][0]["data"]["stage"].contains("applied"));

    // Using it replaces the props on the stage; a missing asset asks first.
    s->clear_stage_props();
    step_frames(1);
    // The scene was saved with no background applied, and loading it falls back to the first one,
    // bg2. The prop comes back from the scene's own data, as the stage was cleared before.
    sp->use_scene(id);
    for (int i = 0; i < 5; ++i) step_frames(1);
    EXPECT_EQ(s->_stage_props().size(), 1u);
    EXPECT_EQ(sp->model.applied, "bg2");
    // A copy of the saved file whose background names a picture that is not there. Using that
    // scene must raise the notice and not load it straight away.
    Json broken = file;
    broken["scenes"][0]["data"]["stage"]["applied"] = "user:stage_bgs/import_4.png";
    sp->model.scenes.load(broken);
    sp->use_scene(id);
    ASSERT_NE(node<Control>("MissingAssets"), nullptr);
    EXPECT_EQ(dynamic_cast<Label*>(node<Control>("MissingAssets")->get_node("Panel/Line1"))->text(),
              "Some assets in this scene were deleted.");
    // The tree holds a pointer to a local object, so it is taken out before that object goes out
    // of scope.
    FrameReader::uninstall(&tree, &frames);
}

TEST_F(StageTest, AFailedScenesWriteSaysSoAndKeepsTheScene) {
    FakeFrames frames;
    FrameReader::install(&tree, &frames);
    open();
    StagePopup* sp = popup();
    // A folder where the file should be: nothing can be written there.
    std::filesystem::create_directories(user_file(StagePopup::SCENES_FILE));
    sp->save_new_scene();
    for (int i = 0; i < 10 && sp->is_capturing(); ++i) step_frames(1);
    EXPECT_EQ(toast(), "Couldn't save the scene - storage may be full");
    // The scene stays in the list although it is not on disk, so the player's work is not lost
    // with the failed write.
    EXPECT_EQ(sp->model.scenes.count(), 1u);
    // The missing-assets notice loads the scene only through its button.
    const std::string id = sp->model.scenes.scene(0)["id"];
    Json doc = sp->model.scenes.document();
    doc["scenes"][0]["data"]["stage"]["fg"] = "user:stage_fgs/import_2.png";
    sp->model.scenes.load(doc);
    sp->use_scene(id);
    auto* ok = dynamic_cast<BaseButton*>(node<Control>("MissingAssets")->get_node("Panel/OkBtn"));
    ASSERT_NE(ok, nullptr);
    // A marker that the scene does not contain, so bg2 below can come only from the button loading
    // the scene. The missing foreground is left out and becomes empty.
    sp->model.applied = "bg9";
    ok->pressed.emit();
    for (int i = 0; i < 5; ++i) step_frames(1);
    EXPECT_EQ(sp->model.applied, "bg2");
    EXPECT_EQ(sp->model.fg, "");
    FrameReader::uninstall(&tree, &frames);
}

TEST_F(StageTest, TheMainMenuInstanceShowsBackgroundAndImportOnly) {
    ScreenContext ctx(&services(), nullptr, &services().loader());
    std::unique_ptr<Node> made = StagePopup::build_menu(ctx);
    // A plain pointer is kept because ownership moves to the host below; it stays valid as long as
    // the host is shown.
    auto* sp = static_cast<StagePopup*>(made.get());
    EXPECT_EQ(sp->config_path, "menu_bg.json");
    EXPECT_FALSE(sp->show_fg_props);
    auto host = std::make_unique<Node2D>("Host");
    host->set_key(ScreenRegistry::SCREEN_KEY, std::string("scene/main_menu"));
    // The popup dresses pictures it finds by name, so the host needs the nodes the main menu would
    // have, made before the popup starts.
    for (const char* name : MainMenu::BACKGROUND_NODES)
        host->make<Picture>(name)->set_bounds(0, 0, 1920, 1080);
    host->add_child(std::move(made));
    show(std::move(host));
    step_frames(3);
    ASSERT_TRUE(sp->is_started());
    // The foreground and props tabs exist but are hidden, while the saved tab is not made at all,
    // so code that looks for its button must expect null.
    EXPECT_FALSE(dynamic_cast<Control*>(sp->get_node("Panel/FgTab"))->visible());
    EXPECT_FALSE(dynamic_cast<Control*>(sp->get_node("Panel/PropsTab"))->visible());
    EXPECT_EQ(node<Control>("SavedTabBtn"), nullptr);
    // The long title ends well clear of the first tab.
    auto* title = dynamic_cast<Label*>(sp->get_node("Panel/Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "BACKGROUND");
    // Uses the width of the laid-out text and not of the label's box, which need not match what is
    // drawn. At least 24 must remain before the first tab.
    const float title_end = title->rect().position.x + title->laid_out().size.x;
    EXPECT_LE(title_end + 24,
              dynamic_cast<Control*>(sp->get_node("Panel/BgTab"))->rect().position.x);
    EXPECT_TRUE(sp->model.props.empty());
    // Switching to a tab this instance does not offer is ignored, so the background tab and its
    // cells stay in use.
    sp->switch_tab(Tab::Props);
    EXPECT_EQ(sp->model.tab, Tab::Background);
    sp->press_cell(3);
    EXPECT_EQ(read_json("menu_bg.json")["layers"][0], "data:data/Backgrounds/bg11.png");
    // The menu keeps its background in a file of its own, and a choice made here must not create
    // or change the studio's configuration.
    EXPECT_FALSE(std::filesystem::exists(user_file(StagePopup::CONFIG_FILE)));
}

}  // namespace
}  // namespace pt
