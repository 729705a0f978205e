/*
 * Holds the stage popup's state and answers what each cell shows and which colour each layer gets.
 * The tab and page select a slice of the lists through entries() and cell(), while the applied ids
 * are looked up again in those lists whenever they are needed. Layer colours are multiplied by the
 * tint wash in node_colour. Entries are handed out as pointers into the model's own vectors, so
 * they hold only until those vectors change. After a change to the scene list, refresh_saved must
 * run before the Saved tab is read.
 */
#include "game/studio/stage_model.hpp"

#include "engine/resources/paths.hpp"
#include "game/studio/stage_imports.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

const char* tab_name(StageModel::Tab t) {
    switch (t) {
        case StageModel::Tab::Background:
            return "Background";
        case StageModel::Tab::Foreground:
            return "Foreground";
        case StageModel::Tab::Props:
            return "Props";
        case StageModel::Tab::Import:
            return "Import";
        case StageModel::Tab::Saved:
            return "Saved";
    }
    return "";
}

StageModel::StageModel() : backgrounds(StageEntries::builtin_backgrounds()) {
    // Gives the Saved tab its new-scene card from the start, even with no scenes.
    refresh_saved();
}

// ---- tabs and pages -------------------------------------------------------------------------

StageModel::Shape StageModel::shape(Tab t) const {
    if (has_props_tab) {
        if (t == Tab::Props) return {PROPS_COLS, PROPS_SLOTS, true};
        if (t == Tab::Import || t == Tab::Saved) return {WIDE_COLS, WIDE_SLOTS, false};
    }
    // Without a Props tab every tab uses this small grid, so an Import page then holds five
    // pictures beside the button.
    return {std::max(1, base_columns), SLOTS_PER_PAGE, false};
}

int StageModel::per_page(Tab t) const {
    const int cells = shape(t).cells;
    return t == Tab::Import ? std::max(1, cells - 1) : cells;
}

int StageModel::pages(Tab t) const {
    if (t == Tab::Saved) return SAVED_PAGES;
    if (t == Tab::Import)
        return StageImports::tab_pages(entries(t).size(), shape(t).cells, PAGE_COUNT);
    return PAGE_COUNT;
}

std::vector<const StageEntry*> StageModel::entries(Tab t) const {
    std::vector<const StageEntry*> list;
    const auto all = [&list](const std::vector<StageEntry>& from) {
        for (const StageEntry& e : from) list.push_back(&e);
    };
    switch (t) {
        case Tab::Background:
            all(backgrounds);
            break;
        case Tab::Foreground:
            break;  // no packaged foregrounds; imported ones list on Import
        case Tab::Props:
            all(props);
            break;
        case Tab::Import:
            // The three lists are merged before sorting, so the kinds mix by time instead of
            // standing in groups.
            all(imported_bgs);
            all(imported_fgs);
            all(imported_props);
            return StageImports::tab_order(list);
        case Tab::Saved:
            all(_saved_entries);
            break;
    }
    return list;
}

StageModel::Cell StageModel::cell(int i) const {
    Cell c;
    // k is the entry's index over all pages. On Import with 12 cells, page 1 and cell 1 give 1 *
    // 11 + 1 - 1 = 11, the twelfth picture.
    int k = page * per_page(tab) + i;
    if (tab == Tab::Import) {
        if (i == 0) {
            // The import button lies over this cell, so it shows neither a picture nor the empty
            // mark.
            c.kind = Cell::Kind::Blank;
            return c;
        }
        k -= 1;
    }
    const std::vector<const StageEntry*> list = entries(tab);
    if (k < 0 || std::size_t(k) >= list.size()) return c;
    c.kind = Cell::Kind::Entry;
    c.entry = list[std::size_t(k)];
    c.number = c.entry->type == "saved_new" ? 0 : k + 1;
    return c;
}

void StageModel::switch_tab(Tab t) {
    tab = t;
    page = 0;
}

void StageModel::turn_page(int dir) {
    // pages() is at least 1 for each tab, which keeps the clamp's upper bound from falling below
    // 0.
    page = std::clamp(page + dir, 0, pages(tab) - 1);
}

// An id that is not in the list leaves the tab on its first page. With 11 pictures a page, index
// 11 opens page 1.
void StageModel::show_import(std::string_view id) {
    tab = Tab::Import;
    page = 0;
    const std::vector<const StageEntry*> list = entries(Tab::Import);
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k]->id == id)
            page = std::clamp(int(k) / per_page(Tab::Import), 0, pages(Tab::Import) - 1);
}

void StageModel::refresh_saved() {
    // The list is built anew, so pointers got earlier from entries() or cell() for the Saved tab
    // no longer hold.
    _saved_entries.clear();
    StageEntry card;
    card.id = "saved_new";
    card.type = "saved_new";
    _saved_entries.push_back(std::move(card));
    for (std::size_t i = 0; i < scenes.count(); ++i) {
        const Json& scene = scenes.scene(i);
        StageEntry e;
        e.id = scene["id"].get<std::string>();
        e.type = "saved_scene";
        e.ref = e.id;
        e.when = SavedScenes::when_of(scene);
        // Without a thumbnail id the entry keeps no layers, and its cell draws no picture.
        if (SavedScenes::thumbnail_id(e.id))
            e.layers = {Paths::make_stored(Folder::User, "saved_scenes/" + e.id + ".png")};
        _saved_entries.push_back(std::move(e));
    }
}

// ---- the stage --------------------------------------------------------------------------------

StageEntry* StageModel::find_background(std::string_view id) {
    // An empty id stands for nothing applied, so it must not match an entry.
    if (id.empty()) return nullptr;
    for (StageEntry& e : backgrounds)
        if (e.id == id) return &e;
    for (StageEntry& e : imported_bgs)
        if (e.id == id) return &e;
    return nullptr;
}

const StageEntry* StageModel::find_foreground(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const StageEntry& e : imported_fgs)
        if (e.id == id) return &e;
    return nullptr;
}

std::vector<StageEntry>* StageModel::imported_list(std::string_view type) {
    if (type == "single") return &imported_bgs;
    if (type == "fg") return &imported_fgs;
    if (type == "prop") return &imported_props;
    return nullptr;
}

void StageModel::step_scale(Vector2 delta) {
    scale.x = std::clamp(scale.x + delta.x, SCALE_MIN, SCALE_MAX);
    scale.y = std::clamp(scale.y + delta.y, SCALE_MIN, SCALE_MAX);
}

void StageModel::move(Vector2 delta) {
    offset += delta;
}

void StageModel::set_tint(const Color& colour) {
    tint = {colour.r, colour.g, colour.b, 1.0f};
    // At amount 0 the wash is white and a newly chosen colour would not show, so the first step is
    // taken along with it.
    if (tint_amount == 0) tint_amount = TINT_STEP;
}

void StageModel::step_tint(float delta) {
    // Steps land on tenths, so ten presses reach the end exactly.
    tint_amount = std::clamp(std::round((tint_amount + delta) * 1000.0f) / 1000.0f, 0.0f, 1.0f);
}

Color StageModel::wash() const {
    return StageEntries::tint_wash(tint, tint_amount);
}

bool StageModel::set_layer_colour(int index, const Color& colour) {
    StageEntry* bg = applied_background();
    if (!bg || bg->type != "multi" || index < 0 || std::size_t(index) >= bg->layers.size())
        return false;
    // The colour list may be shorter than the layer list. It grows just far enough to hold this
    // index.
    if (bg->colours.size() <= std::size_t(index)) bg->colours.resize(std::size_t(index) + 1);
    bg->colours[std::size_t(index)] = colour;
    return true;
}

Color StageModel::node_colour(std::size_t i) const {
    // The lookup is non-const because set_layer_colour edits through it; here the entry is only
    // read.
    const StageEntry* bg = const_cast<StageModel*>(this)->applied_background();
    const Color layer = bg ? StageEntries::layer_colour(*bg, i) : Color::white();
    return layer * wash();
}

void StageModel::toggle_foreground(const std::string& id) {
    fg = fg == id ? std::string() : id;
}

void StageModel::reset() {
    applied.clear();
    fg.clear();
    tint = Color::white();
    tint_amount = 0;
    scale = {1, 1};
    offset = {};
    // Replacing the whole list discards the layer colours chosen by the player. It also ends the
    // life of entries pointed to before, while imported pictures, scenes and the current page stay
    // as they are.
    backgrounds = StageEntries::builtin_backgrounds();
}

// ---- confirmation -----------------------------------------------------------------------------

void StageModel::ask(Pending::Kind kind, std::string id) {
    pending = {kind, std::move(id)};
}

StageModel::Pending StageModel::take() {
    Pending p = std::move(pending);
    // Moving the struct out leaves its kind behind, so it is cleared here; a second yes then finds
    // None and does nothing.
    pending = {};
    return p;
}

}  // namespace pt
