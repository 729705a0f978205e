/*
 * Fills the grids of preset and animated poses page by page and gets a grey silhouette for each
 * filled card. The handlers for search, category, favourites and paging change a little state and
 * then rebuild the whole page through _build_grid(), which starts a task for the pictures. That
 * task takes a stored picture where there is one and otherwise has a copy of the current figure
 * drawn off screen. Each grid has its own generation number, raised at each rebuild, by which an
 * older task notices that its cards are no longer current.
 */
#include "game/collections/pose_browser.hpp"

#include "engine/core/node_ref.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/assets/body_base_types.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/pose_rules.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/tab_nodes.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/mannequin.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

using tab_nodes::at;

void set_preview(Node* card, const TextureRef& tex) {
    if (auto* pic = at<Picture>(card, "Frame/PreviewClip/Preview")) pic->texture = tex;
}

// The working record's limbs placed as the pose says; the figure copy is drawn from it.
void pose_items(Json& record, const Json& pose) {
    // A record without a list of items is left untouched.
    if (!record.contains("items") || !record["items"].is_array()) return;
    for (Json& item : record["items"]) {
        if (!item.is_object()) continue;
        // Pose entries are keyed by the limb's unique id; a limb the pose does not mention keeps
        // its own placement.
        const Json* entry = find_member(pose, get_string(item, "unique_id"));
        if (!entry || !entry->is_object()) continue;
        // An entry without a transform must not overwrite the limb's position, so it is tested
        // before the values are copied.
        if (PoseRules::posable_item(item) && PoseRules::has_transform(*entry)) {
            for (const char* key : {"pos_x", "pos_y", "rot"}) item[key] = get_real(*entry, key);
            for (const char* key : {"flip_h", "flip_v"}) item[key] = get_bool(*entry, key);
        }
        // The layer number is handled apart from the transform: an entry holding just z changes
        // the limb's layer and leaves its position alone.
        if (const Json* z = find_member(*entry, "z");
            z && z->is_number() && PoseRules::pose_z_allowed(item)) {
            item["custom_z"] = as_int<int>(*z);
            item["z_pinned"] = true;
        }
    }
}

// Height of the drawn part, not of the whole image; _render() measures by it whether a figure came
// out complete.
int used_height(const Image& image) {
    return image.empty() ? 0 : image.used_rect().h;
}

}  // namespace

// --- wiring ---------------------------------------------------------------------------------

void PoseBrowser::wire() {
    // The connections are made in the menu's name, but the handlers capture this browser, so it
    // has to last as long as they do.
    MenuUI& menu = _tabs.menu;
    Node* poses = _tabs.panel("PoseMenuUI");
    if (auto* search = at<LineEdit>(poses, "PoseSearchBar"))
        search->text_changed.connect(&menu,
                                     [this](std::string text) { _on_pose_search_changed(text); });
    if (auto* fav = at<BaseButton>(poses, "FavFilterButton")) {
        // The button has to be a toggle for the handler to receive both on and off.
        fav->toggle_mode = true;
        fav->toggled.connect(&menu, [this](bool on) { _on_fav_filter_toggled(on); });
    }
    // Takes the panel as a parameter because both panels name their paging buttons alike; a
    // missing button is skipped.
    auto pager = [&](Node* panel, const char* name, std::function<void()> fn) {
        if (auto* b = at<BaseButton>(panel, name)) b->pressed.connect(&menu, std::move(fn));
    };
    pager(poses, "previousbutton", [this] { _on_pose_prev_pressed(); });
    pager(poses, "nextbutton", [this] { _on_pose_next_pressed(); });
    Node* animated = _tabs.panel("AnimatedMenuUI");
    pager(animated, "previousbutton", [this] { _on_animated_prev_pressed(); });
    pager(animated, "nextbutton", [this] { _on_animated_next_pressed(); });
}

void PoseBrowser::fill_category_dropdowns() {
    MenuUI& menu = _tabs.menu;
    struct List {
        const char* panel;
        const char* name;
        std::function<void(int)> on_pick;
    };
    // The three lists share the entries of pose_category_entries(), so the index a list reports is
    // valid for the same table in the handlers.
    const List lists[] = {
        {"PoseMenuUI", "PoseCategoryDropdown", [this](int i) { _on_pose_category_selected(i); }},
        {"AnimatedMenuUI", "AnimatedCategoryDropdown",
         [this](int i) { _on_animated_category_selected(i); }},
        {"SavedPoseMenuUI", "SavedCategoryDropdown",
         [this](int i) { _tabs.saved_poses._on_saved_category_selected(i); }},
    };
    for (const List& list : lists) {
        auto* drop = at<DropDown>(_tabs.panel(list.panel), list.name);
        if (!drop) continue;
        drop->set_items(pose_category_entries());
        // The handler is copied into the connection, since the array it comes from ends with this
        // method.
        drop->item_selected.connect(&menu,
                                    [fn = list.on_pick](int index, std::string) { fn(index); });
        UIStyle::style_dropdown(drop);
    }
}

// --- the built-in grid ----------------------------------------------------------------------

std::vector<std::string> PoseBrowser::_pose_filtered() const {
    // Search text, category and the favourites switch are passed together, so a name is judged by
    // the three at once.
    return filtered_pose_names(_tabs.game.preset_poses,
                               {pose_search_query, current_pose_category, is_showing_favorites},
                               _tabs.menu.favorited_poses);
}

// For changes of the filter: the old page number means nothing in a new result, so the list starts
// from the front.
void PoseBrowser::_refresh_poses() {
    pose_current_page = 0;
    _refresh_pose_grid();
}

void PoseBrowser::_refresh_pose_grid() {
    Node* panel = _tabs.panel("PoseMenuUI");
    if (!at(panel, "PoseGrid")) return;
    const std::vector<std::string> names = _pose_filtered();
    // Keeps the page where it can and brings it back into range when the list has become shorter,
    // for instance after a favourite was removed.
    pose_current_page =
        clamp_page(pose_current_page, page_count(int(names.size()), POSES_PER_PAGE));
    _build_grid(panel, names, pose_current_page, false);
}

void PoseBrowser::_on_pose_prev_pressed() {
    if (pose_current_page <= 0) return;
    --pose_current_page;
    _refresh_pose_grid();
}

void PoseBrowser::_on_pose_next_pressed() {
    // Counts the pages from the current filter, not from the last build. Pages count from 0, so
    // with three pages the step stops at 2.
    const int pages = page_count(int(_pose_filtered().size()), POSES_PER_PAGE);
    if (pose_current_page >= pages - 1) return;
    ++pose_current_page;
    _refresh_pose_grid();
}

void PoseBrowser::_on_pose_search_changed(const std::string& text) {
    pose_search_query = text;
    _refresh_poses();
}

void PoseBrowser::_on_pose_category_selected(int index) {
    const auto& entries = pose_category_entries();
    // An index outside the entries is ignored and leaves the category and page as they are.
    if (index < 0 || std::size_t(index) >= entries.size()) return;
    current_pose_category = pose_category_of_entry(entries[std::size_t(index)]);
    _refresh_poses();
}

void PoseBrowser::_on_fav_filter_toggled(bool on) {
    is_showing_favorites = on;
    // The tint shows the state of the switch; the filter itself reads is_showing_favorites.
    if (auto* fav = at<Control>(_tabs.panel("PoseMenuUI"), "FavFilterButton"))
        fav->set_modulate(on ? Color{FAV_ON_GREY, FAV_ON_GREY, FAV_ON_GREY, 1.0f} : Color::white());
    _refresh_poses();
}

// Expects a page already brought into range. A page is always rebuilt whole: the old cards go, new
// ones are made, and their pictures follow later from _fill().
void PoseBrowser::_build_grid(Node* panel, const std::vector<std::string>& names, int page,
                              bool animated) {
    Node* grid = at(panel, "PoseGrid");
    if (!grid) return;
    // Retires the picture task of this grid's former page. The two grids count separately, so
    // refreshing one does not stop the other's pictures.
    const std::uint64_t gen = animated ? ++_animated_grid_gen : ++_pose_grid_gen;
    while (grid->child_count() > 0) grid->child(0)->queue_free();
    const int pages = page_count(int(names.size()), POSES_PER_PAGE);
    // The label counts from 1, the page variable from 0.
    GameManager::set_page_label(at<Label>(panel, "Label2"), page + 1, pages);
    const Json& table = animated ? _tabs.game.animated_poses : _tabs.game.preset_poses;
    std::vector<Queued> queue;
    MenuUI& menu = _tabs.menu;
    // Goes through all places of a page, so a last page that is not full is padded with blank
    // cards.
    for (int i = 0; i < POSES_PER_PAGE; ++i) {
        std::unique_ptr<Node> made = _tabs.make_card(POSE_SLOT_SCENE);
        // When no card can be made the rest of the page is given up, and the cards made so far
        // stay.
        if (!made) break;
        Node* card = grid->add_child(std::move(made));
        // Place in the whole filtered list: card 3 of page 2 is 2 * POSES_PER_PAGE + 3.
        const std::size_t at_index = std::size_t(page) * POSES_PER_PAGE + std::size_t(i);
        auto* frame = at<BaseButton>(card, "Frame");
        auto* label = at<Label>(card, "NameLabel");
        Node* preview = card->get_node("Frame/PreviewClip/Preview");
        if (at_index < names.size()) {
            // A copy, because the click handlers below outlive the list of names.
            const std::string name = names[at_index];
            if (label) label->set_text(name);
            if (frame) {
                if (animated)
                    frame->pressed.connect(&menu, [this, name] { _on_animated_selected(name); });
                else
                    frame->pressed.connect(&menu, [&menu, name] { menu._on_pose_selected(name); });
            }
            GameManager::set_slot_empty(preview, false);
            const Json* pose = find_member(table, name);
            Json first = pose ? *pose : Json::object();
            // An animation is shown by its first frame, or by an empty pose when it has none. It
            // also gets a picture name of its own from animated_thumb_name().
            if (animated)
                first = get_array(first, "frames").empty() ? Json::object()
                                                           : get_array(first, "frames")[0];
            queue.push_back({card, animated ? animated_thumb_name(name) : name, first});
        } else {
            if (label) label->set_text("");
            // A blank card must not be clickable, as it has no name to select.
            if (frame) frame->set_disabled(true);
            GameManager::set_slot_empty(preview, true);
        }
        if (!animated) _tabs.style_saved_card(card);
    }
    if (!animated) _tabs.fit_saved_grid(dynamic_cast<Control*>(grid), POSES_PER_PAGE);
    // Without a scene tree no task is started, and the cards stay without pictures until a later
    // refresh.
    if (!queue.empty() && menu.tree()) menu.start_task(_fill(gen, animated, std::move(queue)));
}

Task PoseBrowser::_fill(std::uint64_t gen, bool animated, std::vector<Queued> queue) {
    // The queue holds plain pointers, and a card can be freed while a picture is drawn, so they
    // are turned into references before the first wait.
    std::vector<NodeRef<Node>> cards;
    for (const Queued& q : queue) cards.emplace_back(q.card);
    // One picture at a time: the next is asked for once the last has come, so a page does not set
    // off all its drawings together.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const TextureRef tex = co_await _get_pose_thumb(queue[i].name, queue[i].pose);
        // A newer refresh owns the grid now; its cards are not ours to touch.
        if ((animated ? _animated_grid_gen : _pose_grid_gen) != gen) co_return;
        // The generation can still match although this card is gone, hence the separate test.
        if (Node* card = cards[i].get()) set_preview(card, tex);
    }
}

// --- the animated grid ----------------------------------------------------------------------

std::vector<std::string> PoseBrowser::_animated_filtered() const {
    // This grid has neither a search field nor a favourites switch, so those two filters are
    // passed as off.
    return filtered_pose_names(_tabs.game.animated_poses, {"", current_animated_category, false});
}

void PoseBrowser::_refresh_animated_grid() {
    Node* panel = _tabs.panel("AnimatedMenuUI");
    if (!at(panel, "PoseGrid")) return;
    const std::vector<std::string> names = _animated_filtered();
    animated_current_page =
        clamp_page(animated_current_page, page_count(int(names.size()), POSES_PER_PAGE));
    _build_grid(panel, names, animated_current_page, true);
}

void PoseBrowser::_on_animated_prev_pressed() {
    if (animated_current_page <= 0) return;
    --animated_current_page;
    _refresh_animated_grid();
}

void PoseBrowser::_on_animated_next_pressed() {
    const int pages = page_count(int(_animated_filtered().size()), POSES_PER_PAGE);
    if (animated_current_page >= pages - 1) return;
    ++animated_current_page;
    _refresh_animated_grid();
}

void PoseBrowser::_on_animated_category_selected(int index) {
    const auto& entries = pose_category_entries();
    if (index < 0 || std::size_t(index) >= entries.size()) return;
    current_animated_category = pose_category_of_entry(entries[std::size_t(index)]);
    // A new category starts at its first page; the refresh by itself would only bring the old page
    // into range.
    animated_current_page = 0;
    _refresh_animated_grid();
}

void PoseBrowser::_on_animated_selected(const std::string& name) {
    const Json* anim = find_member(_tabs.game.animated_poses, name);
    // An unknown name ends here, before a history state is saved for nothing.
    if (!anim) return;
    // Saved before the animation starts to move the figure, so the state kept is the one from
    // before the click.
    _tabs.menu._save_history_state();
    _tabs.game.play_pose_animation(get_array(*anim, "frames"), get_array(*anim, "speeds"), name);
}

// --- silhouettes ----------------------------------------------------------------------------

TextureRef PoseBrowser::_kept_pose_thumb(const std::string& cache_name) const {
    const std::string file = pose_thumb_file(cache_name);
    // A shipped picture goes before one drawn on this device. If it is missing, unreadable or
    // empty, the user's folder is tried.
    if (auto baked = Paths::data_file(std::string(POSE_THUMB_BAKED_DIR) + "/" + file);
        baked && Files::exists(*baked)) {
        DecodeResult shipped = decode_image_file(*baked);
        if (shipped.ok() && !shipped.image.empty())
            return Texture::create(std::move(shipped.image));
    }
    return CollectionTabs::load_user_picture(_tabs.user_root / POSE_THUMB_DIR / file);
}

PendingResult<TextureRef> PoseBrowser::_get_pose_thumb(const std::string& cache_name,
                                                       const Json& pose) {
    // A stored picture is answered at once; otherwise the result comes later from a drawing task.
    // Callers await both in the same way.
    PendingResult<TextureRef> out;
    if (TextureRef kept = _kept_pose_thumb(cache_name)) {
        out.resolve(std::move(kept));
        return out;
    }
    std::string save = pose_thumb_file(cache_name);
    // Drops the last four characters, so wave.png becomes wave; _render() adds the ending again
    // when it stores the picture.
    save.resize(save.size() - 4);  // without ".png"
    return _render_pose_thumb_texture(pose, save);
}

PendingResult<TextureRef> PoseBrowser::_render_pose_thumb_texture(const Json& pose,
                                                                  const std::string& save_name) {
    PendingResult<TextureRef> out;
    MenuUI& menu = _tabs.menu;
    // Resolved as empty straight away, since no task would be there to do it later.
    if (!menu.figure() || !menu.tree()) {
        out.resolve({});
        return out;
    }
    // The task gets a copy of the handle that is returned, so what it resolves reaches the waiting
    // caller.
    menu.start_task(_render(pose, save_name, out));
    return out;
}

// A JSON object used as a set: the ids are the keys and the value is just true. Anything but a
// list gives an empty set.
Json PoseBrowser::body_uids_of(const Json& items) {
    Json uids = Json::object();
    if (!items.is_array()) return uids;
    for (const Json& item : items)
        if (item.is_object() && is_body_base_type(get_string(item, "base_type")))
            uids[get_string(item, "unique_id")] = true;
    return uids;
}

// True while some body layer names a picture it wants but has no texture yet. Layers that want
// none do not count, and a limb missing from the copy is skipped.
bool PoseBrowser::_clone_missing_textures(Node& clone, const Json& buids) {
    for (const auto& [uid, on] : buids.items()) {
        Node* node = clone.find_child(uid);
        if (!node) continue;
        for (const auto& child : node->children()) {
            auto* layer = dynamic_cast<Sprite*>(child.get());
            if (layer && !layer->key_or("want_tex", std::string()).empty() && !layer->texture())
                return true;
        }
    }
    return false;
}

// The pose and the name are taken by value because the task runs on after the caller's references
// may have ended.
Task PoseBrowser::_render(Json pose, std::string save_name, PendingResult<TextureRef> out) {
    // Resolves the result as empty on leaving, so an early co_return cannot leave a caller
    // waiting. It also runs after a success, and so relies on a second resolve() not replacing the
    // first.
    struct Settle {
        PendingResult<TextureRef> r;
        ~Settle() { r.resolve({}); }
    } settle{out};
    MenuUI& menu = _tabs.menu;
    CharacterRig* figure = menu.figure();
    SceneTree* tree = menu.tree();
    if (!figure || !tree) co_return;
    ++renders_started;

    // Works on a copy, so the changed hands and the pose do not reach the character being edited.
    Json working = _tabs.game.current_character_data;
    _tabs.game.force_hand_type_one(working);
    pose_items(working, PoseRules::sanitize_pose(pose));
    // The ids of the body's own limbs, used both to wait for their art and to choose what is
    // greyed.
    const Json buids = body_uids_of(get_array(working, "items"));

    auto target = std::make_unique<RenderTarget>("PoseThumbTarget", RENDER_SIZE, RENDER_SIZE);
    target->set_transparent(true);
    // Draws on request, not continually, which is why request_update() is called before each later
    // reading.
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    CharacterRig* copy = target->add(Mannequin::figure_copy(*figure, RENDER_SCALE));
    // The picture host now owns the target and, through it, the figure copy. References are kept
    // because either can be freed during the waits below.
    NodeRef<RenderTarget> placed(menu._picture_host().add(std::move(target)));
    NodeRef<CharacterRig> rig(copy);
    copy->apply_data(working);

    // The first signal may belong to a frame begun before the data was applied; the second ensures
    // that a whole frame has passed since.
    co_await wait_signal(tree->frame_drawn);
    co_await wait_signal(tree->frame_drawn);
    // Gives late textures up to ART_WAITS pauses of ART_WAIT and stops as soon as none is missing
    // or the copy is gone.
    for (int i = 0; i < ART_WAITS && rig && _clone_missing_textures(*rig.get(), buids); ++i)
        co_await wait_seconds(ART_WAIT);
    if (!rig || !placed) co_return;
    // Noted after the waiting: art still missing here does not stop the drawing, but it keeps the
    // picture from being stored.
    const bool art_waiting = _clone_missing_textures(*rig.get(), buids);

    Mannequin::Ids ids = Mannequin::ids_of(get_array(working, "items"));
    // Replaces the body ids worked out by Mannequin with those found by base type in this record.
    ids.body.clear();
    for (const auto& [uid, on] : buids.items()) ids.body.insert(uid);
    // The filter turns down the two chest layers by name and accepts the other layers it is asked
    // about.
    Mannequin::grey_out(*rig.get(), ids, [](Sprite& layer, const std::string&) {
        return layer.name() != "ChestC1" && layer.name() != "ChestLine";
    });

    // The greying came after the first drawing, so the target has to be drawn anew before it is
    // read.
    placed->request_update();
    co_await wait_signal(tree->frame_drawn);
    co_await wait_signal(tree->frame_drawn);
    if (!placed) co_return;
    Image picture = placed->read_image();
    // A figure lower than COMPLETE_HEIGHT is taken as not fully drawn and is read again after a
    // pause, at most SHORT_RETRIES times. An entirely empty image is not retried.
    for (int retry = 0;
         !picture.empty() && used_height(picture) < COMPLETE_HEIGHT && retry < SHORT_RETRIES;
         ++retry) {
        co_await wait_seconds(SHORT_RETRY_WAIT);
        if (!placed) co_return;
        placed->request_update();
        co_await wait_signal(tree->frame_drawn);
        co_await wait_signal(tree->frame_drawn);
        if (!placed) co_return;
        picture = placed->read_image();
    }
    // The pixels have been read by now, so the target can go, and the figure copy inside it goes
    // too.
    placed->queue_free();
    // Nothing visible was drawn, so the caller gets the empty texture from Settle.
    if (picture.empty() || picture.used_rect().empty()) co_return;

    // A picture that is too low or lacks art is still shown on the card but not stored, so a later
    // request draws it afresh.
    const bool complete = used_height(picture) >= COMPLETE_HEIGHT && !art_waiting;
    picture = Mannequin::crop_to_content(picture);
    // An empty name means the picture is wanted for display alone.
    if (complete && !save_name.empty()) {
        const std::filesystem::path folder = _tabs.user_root / POSE_THUMB_DIR;
        // A silhouette that cannot be stored is drawn again next time.
        if (Files::make_folders(folder)) save_png(picture, folder / (save_name + ".png"));
    }
    out.resolve(Texture::create(std::move(picture)));
}

}  // namespace pt
