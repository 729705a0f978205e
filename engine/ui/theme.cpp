/*
 * Holds the look of the controls as boxes, colours and sizes under string names, and hands out one
 * current theme. A lookup of an unknown name gives a harmless default instead of failing, so a
 * partial theme still works. The current theme sits in one shared slot, which is filled with
 * make_default() on first use and can be replaced through set_current(). Fonts are opened through
 * a cache that outlives any single theme.
 */
#include "engine/ui/theme.hpp"

#include "engine/resources/paths.hpp"

namespace pt {

namespace {

// A function-local static is built on the first call, so the slot is ready even if another file's
// static initialiser asks for the theme.
std::shared_ptr<Theme>& current_slot() {
    static std::shared_ptr<Theme> theme;
    return theme;
}

constexpr Color INK{0.176f, 0.204f, 0.455f};
constexpr Color CARD{0.976f, 0.98f, 1.0f};
constexpr Color CARD_BORDER{0.329f, 0.322f, 0.667f};
constexpr Color HILITE{0.769f, 0.796f, 0.937f};
constexpr Color HEADER{0.42f, 0.475f, 0.784f};
constexpr Color HEADER_DARK{0.29f, 0.325f, 0.62f};
constexpr Color ORANGE{0.96f, 0.56f, 0.24f};
constexpr Color ORANGE_HOVER{0.98f, 0.68f, 0.36f};

}  // namespace

const FlatBox& Theme::box(std::string_view name) const {
    // One shared empty box lets a missing name return a reference that stays valid. A found box is
    // a reference into this theme's map, so it lasts only as long as its entry.
    static const FlatBox none = empty_box();
    auto it = boxes.find(name);
    return it != boxes.end() ? it->second : none;
}

Color Theme::colour(std::string_view name) const {
    auto it = colours.find(name);
    // A missing colour shows as opaque white, not as transparent, so the text or shape using it
    // still appears.
    return it != colours.end() ? it->second : Color::white();
}

// The caller supplies the default, as ScrollArea does with 14 for its bar thickness.
float Theme::size(std::string_view name, float fallback) const {
    auto it = sizes.find(name);
    return it != sizes.end() ? it->second : fallback;
}

std::shared_ptr<Font> Theme::packaged_font(const std::string& path) {
    // Failures are cached too, so a missing file is reported once, not on every lookup.
    static std::map<std::string, std::shared_ptr<Font>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto font = Font::open(Paths::data_root() / path);
    // The call recurses once at most: the fallback font fails this test and so does not ask for
    // itself. The system font is added after it, as the later choice.
    if (font && path != FALLBACK_FONT) font->add_fallback(packaged_font(FALLBACK_FONT));
    if (font) font->add_fallback(Font::system_sans());
    cache[path] = font;
    return font;
}

// Each call builds a separate theme that can be altered freely, though the font comes from the
// shared cache. Names follow a "control.part" pattern and must match the strings the controls look
// up.
std::shared_ptr<Theme> Theme::make_default() {
    auto t = std::make_shared<Theme>();
    t->font = packaged_font(DEFAULT_FONT);
    t->font_size = 28;
    auto& b = t->boxes;
    auto& c = t->colours;
    auto& s = t->sizes;

    c["text"] = INK;
    c["label.text"] = INK;
    c["label.outline"] = HEADER_DARK;

    b["panel"] = flat_box(CARD).radius(20).border(5, CARD_BORDER).margins(16);
    b["popup.panel"] = flat_box(CARD)
                           .radius(26)
                           .border(5, HEADER_DARK)
                           .margins(24)
                           .shadow(Color(0.1f, 0.12f, 0.3f, 0.35f), 14, {0, 6});
    c["popup.dim"] = Color(0, 0, 0, 0.45f);

    b["button.normal"] = flat_box(HEADER).radius(22).border(4, HEADER_DARK).margins(16, 8, 16, 8);
    b["button.hover"] = flat_box(Color(0.48f, 0.535f, 0.84f))
                            .radius(22)
                            .border(4, HEADER_DARK)
                            .margins(16, 8, 16, 8);
    // Derived from the header colour, so it follows a palette change: red goes from 0.42 to about
    // 0.37. Margins match the normal state, which keeps the caption still during a press.
    b["button.pressed"] =
        flat_box(darkened(HEADER, 0.12f)).radius(22).border(4, HEADER_DARK).margins(16, 8, 16, 8);
    b["button.disabled"] = flat_box(Color(0.7f, 0.72f, 0.8f))
                               .radius(22)
                               .border(4, Color(0.55f, 0.57f, 0.66f))
                               .margins(16, 8, 16, 8);
    b["button.checked"] =
        flat_box(ORANGE).radius(22).border(4, Color(0.71f, 0.4f, 0.1f)).margins(16, 8, 16, 8);
    c["button.text"] = Color::white();
    c["button.text_disabled"] = Color(1, 1, 1, 0.6f);

    b["field.normal"] = flat_box(Color::white())
                            .radius(26)
                            .border(5, INK)
                            .margins(24, 10, 24, 10)
                            .shadow(Color(INK.r, INK.g, INK.b, 0.18f), 6, {0, 3});
    // The explicit FlatBox(...) makes a copy; calling fill() on the map entry itself would
    // recolour the normal field as well.
    b["field.focus"] = FlatBox(b["field.normal"]).fill(Color(0.937f, 0.949f, 1.0f));
    b["field.readonly"] = b["field.normal"];
    c["field.text"] = INK;
    c["field.text_readonly"] = Color(INK.r, INK.g, INK.b, 0.6f);
    c["field.placeholder"] = Color(INK.r, INK.g, INK.b, 0.42f);
    c["field.caret"] = INK;
    c["field.selection"] = Color(HILITE.r, HILITE.g, HILITE.b, 0.8f);
    c["field.clear"] = Color(INK.r, INK.g, INK.b, 0.7f);
    c["field.clear_pressed"] = INK;
    s["field.caret_width"] = 3;

    b["scroll.track"] = flat_box(Color(INK.r, INK.g, INK.b, 0.13f)).radius(7).margins(3);
    b["scroll.grabber"] = flat_box(ORANGE).radius(6);
    b["scroll.grabber_hover"] = flat_box(ORANGE_HOVER).radius(6);
    s["scroll.thickness"] = 14;

    b["slider.track"] = flat_box(Color(INK.r, INK.g, INK.b, 0.18f)).radius(8);
    b["slider.fill"] = flat_box(HEADER).radius(8);
    // A radius of 16 is half the grabber size of 32 set below, which makes it a circle; change the
    // two together. The track's radius of 8 is likewise half its height of 16.
    b["slider.grabber"] = flat_box(Color::white()).radius(16).border(4, INK);
    s["slider.track_height"] = 16;
    s["slider.grabber_size"] = 32;

    b["progress.bg"] = flat_box(Color(INK.r, INK.g, INK.b, 0.15f)).radius(12);
    b["progress.fill"] = flat_box(ORANGE).radius(12);
    c["progress.text"] = INK;

    b["check.box"] = flat_box(Color::white()).radius(8).border(4, INK);
    b["check.box_checked"] = flat_box(HEADER).radius(8).border(4, INK);
    c["check.mark"] = Color::white();
    c["check.text"] = INK;
    s["check.size"] = 36;

    b["drop.list"] = flat_box(CARD)
                         .radius(20)
                         .border(5, CARD_BORDER)
                         .margins(10)
                         .shadow(Color(INK.r, INK.g, INK.b, 0.28f), 10);
    b["drop.row_hilite"] = flat_box(HILITE).radius(14);
    b["drop.header"] =
        flat_box(Color::white()).radius(20).border(4, CARD_BORDER).margins(18, 6, 18, 6);
    // Gives each button state a "drop.header" and a "drop.row" entry, such as "drop.row.hover".
    // Headers look alike in all states, while rows start out empty with margins only.
    for (const char* st : {".normal", ".hover", ".pressed", ".disabled", ".checked"}) {
        b[std::string("drop.header") + st] = b["drop.header"];
        b[std::string("drop.row") + st] = empty_box().margins(12, 6, 12, 6);
    }
    // Has to follow the loop, which would otherwise overwrite it with an empty box. The margins
    // equal those of the plain row, so highlighting does not shift its text.
    b["drop.row.hover"] = flat_box(HILITE).radius(14).margins(12, 6, 12, 6);
    b["drop.row.pressed"] = b["drop.row.hover"];
    c["drop.text"] = INK;
    c["drop.chevron"] = INK;
    s["drop.font_size"] = 26;
    s["drop.row_separation"] = 8;
    s["drop.max_height"] = 560;
    s["drop.row_inset"] = 12;

    b["page_box"] = flat_box(Color(0.835f, 0.851f, 0.941f))
                        .radius(16)
                        .border(4, INK)
                        .shadow(Color(INK.r, INK.g, INK.b, 0.16f), 5, {0, 2});
    return t;
}

// The reference is good only while the theme is alive; code that must outlast a set_current()
// should hold the pointer from current_shared().
Theme& Theme::current() {
    return *current_shared();
}

std::shared_ptr<Theme> Theme::current_shared() {
    auto& slot = current_slot();
    if (!slot) slot = make_default();
    return slot;
}

void Theme::set_current(std::shared_ptr<Theme> theme) {
    // Passing null empties the slot, and the next lookup builds a new default theme.
    current_slot() = std::move(theme);
}

}  // namespace pt
