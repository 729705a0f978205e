/*
 * Drives the text-entry overlay through a real node tree with a fake clipboard and keyboard.
 * Focusing a watched field opens the panel on a copy of its text; Save writes the copy back and
 * fires the field's signals, while other ways of closing drop it. The tests step time by hand,
 * because opening, the grace period after it, noticing a lost target and the refits after closing
 * all depend on frames.
 */
#include "game/shell/text_entry_overlay.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/fake_clipboard.hpp"
#include "engine/platform/fake_screen_keyboard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/spin_box.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace pt {
namespace {

// A screen's field, counting what the overlay fires on it.
struct Watched {
    LineEdit* field;
    int changes = 0, submits = 0;
    std::string last;
    // The handlers capture this, so the object must stay at one address and outlive any signal the
    // field fires.
    explicit Watched(LineEdit* f) : field(f) {
        field->text_changed.connect([this](std::string t) {
            ++changes;
            last = t;
        });
        field->text_submitted.connect([this](std::string) { ++submits; });
    }
};

class TextEntryOverlayTest : public testing::UiFixture {
protected:
    // Call this first in each test, since field() and open() need the screen. Passing authored
    // supplies a layout loader; left empty, the overlay gets no loader.
    void start(std::function<std::unique_ptr<Node>()> authored = {}) {
        screen = add<Control>("Screen");
        screen->set_preset(LayoutPreset::FullRect);
        TextEntryOverlay::Services s;
        s.clipboard = &clipboard;
        s.keyboard = &keyboard;
        // Stores the tree time of each refit, so a test can check the spacing as well as the
        // count.
        s.refit = [this] { refits.push_back(tree.time()); };
        // Reads the member at call time, so a test can change screens by assigning current.
        s.current_screen = [this] { return current; };
        s.load_authored = std::move(authored);
        overlay = tree.root()->add(std::make_unique<TextEntryOverlay>(s));
        current = screen;
    }
    LineEdit* field(const std::string& name, std::string text = {}) {
        auto* f = screen->make<LineEdit>(name, std::move(text));
        // The new field is already counted here, so the first one sits at y = 180 and the second
        // at 260, without overlap.
        f->set_bounds(100, 100 + 80 * float(screen->child_count()), 400, 60);
        f->set_focus_mode(FocusMode::Click);
        return f;
    }
    // Runs one frame after the focus change, so callers can check at once whether the panel
    // opened.
    void open(Control* f) {
        f->grab_focus();
        frame();
    }

    FakeClipboard clipboard;
    FakeScreenKeyboard keyboard;
    std::vector<double> refits;
    Control* screen = nullptr;
    Node* current = nullptr;
    TextEntryOverlay* overlay = nullptr;
};

TEST_F(TextEntryOverlayTest, OpensOnFocusWithTitleTextAndHintThenSaveCutsAndFires) {
    start();
    LineEdit* f = field("Name", "old");
    f->max_length = 7;
    f->placeholder = "ENTER NAME";
    Watched w(f);
    open(f);
    ASSERT_TRUE(overlay->is_open());
    EXPECT_EQ(overlay->target(), f);
    EXPECT_EQ(overlay->title_label()->text(), "Enter Name");
    EXPECT_EQ(overlay->edit()->text(), "old");
    EXPECT_EQ(overlay->hint_label()->text(), "Max Length: 7");
    EXPECT_TRUE(overlay->edit()->has_focus());
    // The caret starts at the end of the copied text, after the three letters of "old".
    EXPECT_EQ(overlay->edit()->caret(), 3u);
    // The built-in panel sits centred, 48 units from the top, one frame after opening.
    const RectF panel = overlay->panel()->global_rect();
    // The middle of the fixture's screen, which is 1920 units wide.
    EXPECT_NEAR(panel.position.x + panel.size.x / 2, 960, 0.5);
    EXPECT_FLOAT_EQ(panel.position.y, 48);
    EXPECT_GE(panel.size.x, 920);

    // The panel's editor accepts breaks and extra length even for a single-line field; the limit
    // of 7 and the joining of lines are applied on save.
    overlay->edit()->set_text("abc\ndefghij");
    overlay->save();
    EXPECT_FALSE(overlay->is_open());
    EXPECT_EQ(f->text(), "abc def");
    EXPECT_EQ(w.last, "abc def");
    EXPECT_EQ(w.changes, 1);
    EXPECT_EQ(w.submits, 1);

    // Unchanged text still fires both once; a huge paste keeps its first 7 characters.
    open(f);
    overlay->save();
    EXPECT_EQ(w.changes, 2);
    EXPECT_EQ(w.submits, 2);
    open(f);
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "\u00e9";
    overlay->edit()->set_text(nine);
    overlay->save();
    // Seven two-byte letters make 14 bytes, so the cut must not split a letter.
    EXPECT_EQ(f->text(), nine.substr(0, 14));
    open(f);
    overlay->edit()->set_text(std::string(1 << 20, 'x'));
    overlay->save();
    EXPECT_EQ(f->text(), "xxxxxxx");
}

TEST_F(TextEntryOverlayTest, MultiLineGetsChangeOnlyAndASpinnerTakesTheValue) {
    start();
    auto* notes = screen->make<TextEdit>("Notes");
    notes->set_bounds(100, 500, 400, 200);
    notes->set_focus_mode(FocusMode::Click);
    notes->placeholder = "Write here...";
    int changes = 0;
    notes->text_changed.connect([&](std::string) { ++changes; });
    open(notes);
    // A multi-line field keeps its placeholder's dots in the title and shows no length hint.
    EXPECT_EQ(overlay->title_label()->text(), "Write here...");
    EXPECT_EQ(overlay->hint_label()->text(), "");
    overlay->edit()->set_text("one\ntwo");
    overlay->save();
    EXPECT_EQ(notes->text(), "one\ntwo");
    EXPECT_EQ(changes, 1);

    auto* spin = screen->make<SpinBox>("Count");
    spin->set_bounds(600, 100, 200, 60);
    frame();
    // Set after the inner field has entered the tree, so the title key has to be read when the
    // panel opens.
    spin->line_edit()->set_key(TextEntryOverlay::TITLE_KEY, std::string("How Many"));
    open(spin->line_edit());
    ASSERT_TRUE(overlay->is_open());
    EXPECT_EQ(overlay->title_label()->text(), "How Many");
    overlay->edit()->set_text("42");
    overlay->save();
    // The overlay edits the spinner's inner field, and the signals fired on save carry "42"
    // through to the numeric value.
    EXPECT_EQ(spin->value(), 42);
}

TEST_F(TextEntryOverlayTest, EveryOtherCloseLeavesTheFieldAlone) {
    start();
    LineEdit* f = field("Name", "keep");
    Watched w(f);
    // Taken before the first opening, with the watcher's own handler included, so the last check
    // shows that four open and close rounds leave no handler behind.
    const std::size_t handlers = f->text_changed.connection_count();
    auto reopen = [&] {
        open(f);
        ASSERT_TRUE(overlay->is_open());
        overlay->edit()->set_text("changed");
        tree.step(0.5);  // past the grace
    };
    reopen();
    static_cast<BaseButton*>(overlay->close_button())->pressed.emit();
    EXPECT_FALSE(overlay->is_open());
    reopen();
    tap({5, 1075});  // the dim, outside the panel
    EXPECT_FALSE(overlay->is_open());
    reopen();
    InputEvent escape;  // Escape as the router makes it: the cancel action
    escape.type = InputType::Key;
    escape.key = SDLK_ESCAPE;
    escape.action = Action::Cancel;
    ui.dispatch(escape);
    EXPECT_FALSE(overlay->is_open());
    reopen();
    // Nothing closes at the assignment itself; the overlay compares screens on the next frame.
    current = nullptr;  // the screen changed
    frame();
    EXPECT_FALSE(overlay->is_open());
    EXPECT_EQ(f->text(), "keep");
    EXPECT_EQ(w.changes + w.submits, 0);
    EXPECT_EQ(f->text_changed.connection_count(), handlers);
}

TEST_F(TextEntryOverlayTest, TheFocusingTapNeverClosesAndNothingRetargets) {
    start();
    LineEdit* a = field("A", "a");
    LineEdit* b = field("B", "b");
    open(a);
    // The frame inside open() adds 1/60 s to this step, about 0.297 s in all, which is still
    // inside the grace.
    tree.step(0.28);  // 300 ms after opening
    tap({5, 1075});
    EXPECT_TRUE(overlay->is_open());
    tree.step(0.1);  // 400 ms
    // Focusing another field while the panel is open must not switch the target, or the text typed
    // for A would be saved into B.
    b->grab_focus();
    frame();
    EXPECT_EQ(overlay->target(), a);
    tap({5, 1075});
    EXPECT_FALSE(overlay->is_open());
}

// The ignore key counts at two moments. Set before the field enters the tree, it keeps the field
// from being hooked; set later, the hook stays but opening is refused. Read-only and hidden fields
// are refused as well.
TEST_F(TextEntryOverlayTest, IgnoredReadOnlyAndHiddenFieldsNeverOpen) {
    start();
    auto search = std::make_unique<LineEdit>("Search");
    search->set_key(TextEntryOverlay::IGNORE_KEY, true);  // before it entered: never watched
    search->set_focus_mode(FocusMode::Click);
    LineEdit* ignored = screen->add(std::move(search));
    frame();
    LineEdit* later = field("Later");
    frame();
    later->set_key(TextEntryOverlay::IGNORE_KEY, true);  // after it was watched
    LineEdit* locked = field("Locked");
    locked->editable = false;
    LineEdit* hidden = field("Hidden");
    hidden->set_shown(false);
    for (LineEdit* f : {ignored, later, locked, hidden}) {
        open(f);
        EXPECT_FALSE(overlay->is_open()) << f->name();
    }
    EXPECT_FALSE(ignored->has_key(TextEntryOverlay::HOOKED_KEY));
    EXPECT_TRUE(later->has_key(TextEntryOverlay::HOOKED_KEY));
}

TEST_F(TextEntryOverlayTest, AFreedTargetClosesNextFrameAndClosingRefitsThrice) {
    start();
    LineEdit* f = field("Name", "x");
    open(f);
    ASSERT_TRUE(overlay->is_open());
    f->queue_free();
    overlay->edit()->set_text("never written");
    // Drops refits recorded so far, so index 0 is the first one of the close.
    refits.clear();
    const double closed_at = tree.time();
    frame();
    EXPECT_FALSE(overlay->is_open());
    EXPECT_EQ(overlay->target(), nullptr);
    overlay->save();  // with no target, Save only closes
    // Sixty frames cover one second, enough for the last refit at 0.7 s.
    for (int i = 0; i < 60; ++i) frame();
    ASSERT_GE(refits.size(), 3u);
    EXPECT_NEAR(refits[0] - closed_at, 1.0 / 60, 1e-6);
    // Delays run from the first refit and are noticed on frame boundaries, so each may be up to
    // one frame off.
    EXPECT_NEAR(refits[1] - refits[0], 0.25, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(refits[2] - refits[0], 0.7, 1.0 / 60 + 1e-6);
}

// An authored layout: Erase and Save with a gap between them, no PASTE button.
std::unique_ptr<Node> authored_scene(bool with_edit) {
    // CloseBtn is a plain Control on purpose, to cover a close control with no pressed signal.
    // Passing false for with_edit leaves out the Edit node, which is enough to have the layout
    // rejected.
    auto root = std::make_unique<Control>("TextEntry");
    root->make<ColorRect>("Dim", Color(0, 0, 0, 0.5f))->set_preset(LayoutPreset::FullRect);
    auto* panel = root->make<Control>("Panel");
    panel->set_bounds(300, 40, 1000, 500);
    auto* head = panel->make<Control>("Head");
    head->make<Label>("Title");
    head->make<Control>("CloseBtn")->set_bounds(930, 10, 56, 46);
    if (with_edit) panel->make<TextEdit>("Edit")->set_bounds(20, 80, 960, 250);
    panel->make<Label>("Hint");
    panel->make<Button>("EraseBtn", "Erase")->set_bounds(20, 380, 190, 74);
    panel->make<Button>("SaveBtn", "Save")->set_bounds(790, 380, 190, 74);
    return root;
}

TEST_F(TextEntryOverlayTest, AuthoredLayoutGetsAPasteButtonInTheGap) {
    start([] { return authored_scene(true); });
    ASSERT_TRUE(overlay->authored());
    Control* paste = overlay->paste_button();
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->name(), "PasteBtn");
    EXPECT_FLOAT_EQ(paste->rect().size.x, 206);  // min(206, 580 - 24)
    // Erase ends at 20 + 190 = 210 and Save starts at 790, a gap of 580. The button is centred in
    // it at 210 + 187 = 397.
    EXPECT_FLOAT_EQ(paste->rect().position.x, 210 + (580 - 206) / 2.0f);
    const RectF hint = overlay->hint_label()->rect();
    // The hint moves 4 units below the buttons, 380 + 74 + 4 = 458, and spans from Erase's left
    // edge at 20 to Save's right edge at 980.
    EXPECT_EQ(hint.position, Vector2(20, 458));
    EXPECT_EQ(hint.size, Vector2(960, 30));

    LineEdit* f = field("Code");
    open(f);
    EXPECT_EQ(overlay->panel()->rect().position, Vector2(300, 40));  // stays where authored
    clipboard.contents = "";
    static_cast<BaseButton*>(paste)->pressed.emit();
    EXPECT_EQ(overlay->edit()->text(), "");
    clipboard.contents = "PASTED";
    static_cast<BaseButton*>(paste)->pressed.emit();
    EXPECT_EQ(overlay->edit()->text(), "PASTED");
    // A plain control acting as X: ignored inside the grace, acts on the press after it.
    const Vector2 x = overlay->close_button()->global_rect().position + Vector2{10, 10};
    press(x);
    release(x);
    EXPECT_TRUE(overlay->is_open());
    tree.step(0.4);
    press(x);
    // Checked before the release: a plain control closes the panel on the press itself.
    EXPECT_FALSE(overlay->is_open());
    release(x);
}

TEST_F(TextEntryOverlayTest, IncompleteAuthoredLayoutFallsBackToTheBuiltIn) {
    start([] { return authored_scene(false); });
    EXPECT_FALSE(overlay->authored());
    EXPECT_EQ(overlay->paste_button(), nullptr);
    // The rejected scene must not stay in the tree under the built-in panel.
    EXPECT_EQ(overlay->get_node("TextEntry"), nullptr);
}

}  // namespace
}  // namespace pt
