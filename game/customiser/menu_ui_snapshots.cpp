// Pictures of the customiser's figure for the saved collections: the whole figure, its grey
// silhouette, chosen items, and the captures of the layer sheet. Each is drawn from a copy
// taken when it is asked for, so edits made while it draws never reach the picture.

#include <climits>
#include <system_error>

#include "engine/render/image_codec.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/body_base_types.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/figure_capture.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/mannequin.hpp"

namespace pt {

namespace {

// Shared by the character thumbnail and the pose picture, so both copies of the figure are made at
// the same scale. Wardrobe captures do not use it.
constexpr float SNAPSHOT_SCALE = 0.6f;

// Only files in the per-user folder: a stored "user:..." path, or a path inside that folder.
std::optional<std::filesystem::path> user_save_file(const std::string& save_path) {
    if (auto stored = Paths::parse_stored(save_path)) {
        // A stored path naming another folder is refused here and does not fall through to be
        // tried as a plain path.
        if (stored->folder != Folder::User) return std::nullopt;
        return Paths::resolve_stored(save_path);
    }
    const std::filesystem::path path(save_path);
    // "thumbs/a.png" is refused as relative, and a path ending in a separator because it names no
    // file.
    if (save_path.empty() || !path.is_absolute() || !path.has_filename()) return std::nullopt;
    if (!PathGuard::stays_under(Paths::user_root(), path)) return std::nullopt;
    return path;
}

// Parameters are taken by value because the coroutine goes on after its caller has returned, and
// references could dangle across the wait.
Task write_when_drawn(PendingResult<Image> picture, std::filesystem::path file, bool crop,
                      PendingResult<bool> done) {
    // Its destructor answers false on every early exit, so whoever waits on the result is not left
    // hanging. After a finished write it runs too, and relies on the first answer standing.
    struct Settle {
        PendingResult<bool> r;
        ~Settle() { r.resolve(false); }
    } settle{done};
    Image image = co_await picture;
    if (crop && !image.empty()) image = Mannequin::crop_to_content(image);
    // A picture with nothing drawn in it is not written, so it cannot replace an earlier thumbnail
    // with a blank one.
    if (image.empty() || image.used_rect().empty()) co_return;
    if (!Files::make_folders(file.parent_path())) co_return;
    // A failed write leaves an earlier file as it was.
    done.resolve(save_png(image, file));
}

}  // namespace

PendingResult<Image> MenuUI::_capture_nodes_as_image(const std::vector<std::string>& uids,
                                                     const RectF& frame) {
    // When set, the hook replaces the whole capture, before the checks for a figure and a tree.
    if (capture_hook) return capture_hook(uids, frame);
    PendingResult<Image> out;
    CharacterRig* fig = figure();
    if (!fig || !tree()) {
        // Answered at once with an empty image, which write_when_drawn treats as failure.
        out.resolve({});
        return out;
    }
    return FigureCapture::capture(_picture_host(), *fig, _record(), uids, frame);
}

Node& MenuUI::_picture_host() {
    // Beside the UI layer, which viewing mode hides with everything in it.
    Node* layer = ui_layer();
    Node* root = layer ? layer->parent() : nullptr;
    // Falls back to the menu itself when there is no UI layer or it has no parent.
    return root ? *root : *this;
}

void MenuUI::_hide_own_layers(Node* node, const std::vector<std::string>& uids) {
    if (node) FigureCapture::hide_own_layers(*node, {uids.begin(), uids.end()});
}

bool MenuUI::_write_export_image(const Image& img, const std::string& file_name, bool zipped,
                                 ExportWriter* zip_packer,
                                 const std::filesystem::path& export_folder) {
    if (img.empty()) return false;
    std::vector<std::uint8_t> bytes = encode_png(img);
    if (bytes.empty()) return false;
    // Asking for a zip without a packer fails instead of writing a loose file, and a packer takes
    // the image even if zipped is false.
    if (zipped || zip_packer) return zip_packer && zip_packer->add(file_name, std::move(bytes));
    return write_export_file(export_folder, file_name, bytes);
}

PendingResult<bool> MenuUI::render_character_thumb_to(const std::string& save_path) {
    PendingResult<bool> done;
    CharacterRig* fig = figure();
    const auto file = user_save_file(save_path);
    // All checks come before the figure is copied, and a refusal is answered at once.
    if (!fig || !file || !tree()) {
        done.resolve(false);
        return done;
    }
    PendingResult<Image> picture =
        Mannequin::draw_uncropped(_picture_host(), Mannequin::figure_copy(*fig, SNAPSHOT_SCALE));
    // The false keeps the picture uncropped, unlike wardrobe thumbnails, which are trimmed to
    // their content.
    start_task(write_when_drawn(picture, *file, false, done));
    return done;
}

PendingResult<TextureRef> MenuUI::render_pose_body_snapshot() {
    PendingResult<TextureRef> out;
    CharacterRig* fig = figure();
    if (!fig || !tree()) {
        out.resolve({});
        return out;
    }
    std::unique_ptr<CharacterRig> copy = Mannequin::figure_copy(*fig, SNAPSHOT_SCALE);
    Mannequin::Ids ids = Mannequin::ids_of(get_array(_record(), "items"));
    // The body set is rebuilt from base types alone, so only items that is_body_base_type accepts
    // count as body for the greying.
    ids.body.clear();
    for (const Json& item : get_array(_record(), "items"))
        if (item.is_object() && is_body_base_type(get_string(item, "base_type")))
            ids.body.insert(get_string(item, "unique_id"));
    // Works on the copy, so the figure on screen keeps its colours.
    Mannequin::grey_out(*copy, ids);
    // The chest's outline is line art too.
    for (const std::string& uid : ids.body)
        if (Node* node = copy->find_child(uid))
            if (auto* chest = dynamic_cast<Sprite*>(node->find_child("ChestLine")))
                if (chest->parent() == node) chest->set_modulate(Color::black());
    return Mannequin::as_texture(*this,
                                 Mannequin::draw_off_screen(_picture_host(), std::move(copy)));
}

PendingResult<bool> MenuUI::_render_wardrobe_thumb(const std::string& save_path,
                                                   const std::vector<std::string>& part_uids) {
    PendingResult<bool> done;
    const auto file = user_save_file(save_path);
    // An empty list of parts is refused, as there would be nothing to draw.
    if (!figure() || part_uids.empty() || !file || !tree()) {
        done.resolve(false);
        return done;
    }
    start_task(write_when_drawn(_capture_nodes_as_image(part_uids), *file, true, done));
    return done;
}

Image MenuUI::_crop_to_content(const Image& img) {
    return Mannequin::crop_to_content(img);
}

void MenuUI::_stop_animation() {
    game->stop_pose_animation();
    // The button is hidden whether or not an animation was playing.
    if (Node* stop = get_node("../SavedPoseMenuUI/StopBtn"))
        if (auto* c = dynamic_cast<Control*>(stop)) c->hide();
}

void MenuUI::_bring_to_front(Node* p) {
    // INT_MAX lies beyond any real child index and so asks for the last place, where the node
    // draws over its siblings.
    if (p && p->parent()) p->parent()->move_child(p, INT_MAX);
}

}  // namespace pt
