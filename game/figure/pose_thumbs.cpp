/*
 * Makes grey picture files of a figure's pose without touching the live figure. The render call
 * checks its inputs, copies the rig, greys the copy while swapping hand art, and hands it to an
 * off-screen drawing. A task then waits for that image and writes the PNG. The caller gets a
 * pending answer at once; it turns false on a bad input, an empty image or a failed write.
 */
#include "game/figure/pose_thumbs.hpp"

#include <filesystem>
#include <unordered_map>

#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/mannequin.hpp"

namespace pt {

namespace {

// The prefix with its trailing number replaced by 0001; unchanged when it has none.
std::string type_one_prefix(std::string_view prefix) {
    // For "hand_0012" the cut stops at 5, after the underscore, and the result is "hand_0001". The
    // length of the old number does not matter: "hand_3" gives the same.
    std::size_t cut = prefix.size();
    while (cut > 0 && prefix[cut - 1] >= '0' && prefix[cut - 1] <= '9') --cut;
    if (cut == prefix.size()) return std::string(prefix);
    return std::string(prefix.substr(0, cut)) + "0001";
}

// The parameters are taken by value because the coroutine runs on after its caller has returned;
// references would be left dangling.
Task write_task(PendingResult<Image> picture, std::filesystem::path file,
                PendingResult<bool> done) {
    // Answers false on any way out that has not answered yet, such as an empty image or an
    // exception, so no one waits forever. After a normal write it resolves a second time, which
    // relies on the first answer standing.
    struct Settle {
        PendingResult<bool> r;
        ~Settle() { r.resolve(false); }
    } settle{done};
    const Image image = co_await picture;
    // A failed write is not reported beyond the answer.
    if (!image.empty()) done.resolve(save_png(image, file));
}

}  // namespace

std::string PoseThumbs::pose_thumb_path(const Json& key) {
    // A string key is used as it is, since dumping it would add quotes to the file name; a number
    // such as 42 becomes "42.png".
    const std::string text = key.is_string() ? key.get<std::string>() : key.dump();
    const std::string relative = std::string(FOLDER) + "/" + text + ".png";
    const auto file = Paths::user_file(relative);
    // A key such as "a/b" would put the file in a folder "a", so it is turned down before any
    // folder is made.
    if (!file || file->parent_path().filename() != FOLDER) return {};
    Files::make_folders(file->parent_path());
    return Paths::make_stored(Folder::User, relative);
}

void PoseThumbs::_swap_hand1_texture(Sprite& spr, std::string_view prefix) {
    if (prefix.empty() || !spr.texture()) return;
    const std::string one = type_one_prefix(prefix);
    if (one == prefix) return;
    AssetCache* assets = FigureServices::get().art_cache();
    if (!assets) return;
    // With the prefix "hand_0003", the layer "lineart" takes "hand_0001_line.png" and a layer
    // "skin" would take "hand_0001_skin.png".
    const std::string path =
        one + (spr.name() == "lineart" ? std::string("_line.png") : "_" + spr.name() + ".png");
    if (!assets->art_exists(path)) return;
    TextureRef texture = assets->load_art(path);
    if (!texture) return;
    spr.set_texture(texture);
    spr.set_region_enabled(false);
    // The uncropped offset is the starting point, because the current offset may already include
    // the shift of the old crop.
    const Vector2 base = spr.key_or("base_offset", spr.offset());
    if (assets->precropped(texture, path)) {
        const RectI fr = assets->file_rect(path);
        const Vector2 half{AssetCache::ART_CANVAS.w / 2.0f, AssetCache::ART_CANVAS.h / 2.0f};
        // Shifts by the crop's centre minus the canvas centre, so the art lands where the full
        // canvas would show it. On a canvas 1000 wide, a crop at x 600 with width 200 has its
        // centre at 700 and moves right by 200.
        spr.set_offset(base + Vector2{fr.x + fr.w / 2.0f, fr.y + fr.h / 2.0f} - half);
        spr.set_instance_param("canvas_origin", ParamVec2{float(fr.x), float(fr.y)});
    } else {
        spr.set_offset(base);
        spr.set_instance_param("canvas_origin", ParamVec2{0.0f, 0.0f});
    }
}

PendingResult<bool> PoseThumbs::render_grey_pose_thumb(Node* host, CharacterRig* rig,
                                                       const Json& data,
                                                       const std::string& save_path) {
    PendingResult<bool> done;
    const std::optional<StoredPath> where = Paths::parse_stored(save_path);
    const auto file =
        where && where->folder == Folder::User ? Paths::resolve_stored(save_path) : std::nullopt;
    // A refused request still returns a result, already answered false, so callers handle both
    // cases alike.
    if (!host || !host->tree() || !rig || rig->is_queued_for_deletion() || !file) {
        done.resolve(false);
        return done;
    }
    Files::make_folders(file->parent_path());

    const Json& items = get_array(data, "items");
    const Mannequin::Ids ids = Mannequin::ids_of(items);
    // Maps a hand's id to its art prefix, so the grey_out callback can tell hand layers by their
    // uid alone.
    std::unordered_map<std::string, std::string> hands;
    for (const Json& item : items) {
        if (item.is_object() && get_string(item, "base_type").starts_with("Hand"))
            hands[get_string(item, "unique_id")] = get_string(item, "prefix");
    }
    // Taken now: changes to the live figure during the wait never reach the picture.
    std::unique_ptr<CharacterRig> copy = Mannequin::figure_copy(*rig, RIG_SCALE);
    Mannequin::grey_out(*copy, ids, [&](Sprite& layer, const std::string& uid) {
        if (layer.name() == "ChestC1" || layer.name() == "ChestLine") return false;
        if (const auto hand = hands.find(uid); hand != hands.end())
            _swap_hand1_texture(layer, hand->second);
        return true;
    });
    PendingResult<Image> picture = Mannequin::draw_off_screen(*host, std::move(copy));
    // The task and the caller hold the same pending result, which is how the answer of the write
    // gets back.
    host->start_task(write_task(picture, *file, done));
    return done;
}

}  // namespace pt
