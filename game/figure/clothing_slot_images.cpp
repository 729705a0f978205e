// How a drawn piece finds, loads and places its layer images.
#include <chrono>
#include <unordered_map>

#include "engine/render/render_target.hpp"
#include "engine/render/texture_loader.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/figure/art_path.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/layer_files.hpp"
#include "game/figure/pattern_materials.hpp"

namespace pt {

namespace {

// Packaged paths only: per-user files are asked every time.
std::unordered_map<std::string, bool>& existence_cache() {
    // Misses are kept as well as hits, so a packaged file found absent stays absent for this cache
    // until drop_caches empties it.
    static std::unordered_map<std::string, bool> cache;
    return cache;
}

std::int64_t micros_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// Draws the picture uncropped at its unshifted place. The canvas_origin parameter is written back
// to zero because the sprite may still hold the origin of a pre-cropped picture it showed before.
void place_whole(Sprite& spr, Vector2 base) {
    spr.set_offset(base);
    spr.set_instance_param("canvas_origin", ParamVec2{0.0f, 0.0f});
}

}  // namespace

bool ClothingSlot::_path_exists(const std::string& path) {
    const std::optional<StoredPath> where = art_location(path);
    if (!where) return false;
    if (where->folder == Folder::User) return user_picture_exists(where->relative);
    auto& cache = existence_cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // The crop table lists every packaged layer file, so it answers without touching the disk.
    const AssetCache* assets = FigureServices::get().art_cache();
    // An absent or still empty crop table cannot prove that a file is missing, so only then is the
    // data folder asked.
    const bool answer =
        assets && assets->knows_any() ? assets->knows(path) : data_picture_exists(where->relative);
    cache.emplace(path, answer);
    return answer;
}

// Loads on the calling thread. A packaged picture comes from the data folder first and from the
// art cache if that gives nothing; a user picture has no second source. The result is null when
// every source fails, and only successful loads are timed.
TextureRef ClothingSlot::_load_tex(const std::string& path) {
    const std::optional<StoredPath> where = art_location(path);
    if (!where) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    TextureRef texture;
    if (where->folder == Folder::User) {
        texture = load_user_picture(where->relative);
    } else {
        if (data_picture_exists(where->relative)) texture = load_data_picture(where->relative);
        if (!texture) {
            if (AssetCache* assets = FigureServices::get().art_cache())
                texture = assets->sprite_texture(path);
        }
    }
    if (texture) FigureServices::get().sample("tex_load", micros_since(start));
    return texture;
}

// Outside the tree, or below a RenderTarget at any height, the answer is to load at once; the walk
// goes from the parent up to the root.
bool ClothingSlot::_loads_at_once() const {
    if (!is_inside_tree()) return true;
    for (Node* n = parent(); n; n = n->parent()) {
        if (dynamic_cast<RenderTarget*>(n)) return true;
    }
    return false;
}

void ClothingSlot::_set_sprite_tex(Sprite& spr, const std::string& path) {
    // Noted before anything else, because _poll and _switch_batch compare a finished load with
    // this key. A newer call, even one with an empty path, thereby makes an older load of the same
    // sprite void.
    spr.set_key("want_tex", path);
    const std::optional<StoredPath> where = path.empty() ? std::nullopt : art_location(path);
    if (!where) {
        spr.set_texture(nullptr);
        _apply_region(spr, "");
        return;
    }
    TextureLoader* loader = FigureServices::get().loader;
    const std::string& rel = where->relative;
    // The tests run left to right, so the loader is not touched when it is null. A file the loader
    // does not have also goes this way, since _load_tex can still get it from the art cache.
    const bool at_once = where->folder == Folder::User || _sync_load || !loader ||
                         loader->is_cached(rel) || !loader->exists(rel);
    if (at_once) {
        spr.set_texture(_load_tex(path));
        _apply_region(spr, path);
        return;
    }
    // The path is already on its way: the sprite joins the waiting list without a second request,
    // and a sprite listed before is not added again.
    if (auto it = _outstanding.find(path); it != _outstanding.end()) {
        for (const NodeRef<Sprite>& w : it->second) {
            if (w.is(&spr)) return;
        }
        it->second.emplace_back(&spr);
        return;
    }
    if (!loader->request(rel)) {
        spr.set_texture(_load_tex(path));
        _apply_region(spr, path);
        return;
    }
    // Must be read before the insertion below, which makes the list non-empty. Only the first path
    // of a batch reports a start, to pair with the one finish that _switch_batch reports. The
    // sprite keeps its old texture meanwhile.
    const bool was_idle = _outstanding.empty();
    _outstanding[path].emplace_back(&spr);
    set_process(true);
    if (was_idle) {
        if (PieceHost* rig = _rig_node()) rig->slot_load_started(this);
    }
}

void ClothingSlot::on_enter_tree() {
    // Only the first entry resets the load state; a piece that leaves the tree and enters again
    // keeps its waiting paths.
    if (_entered_once) return;
    _entered_once = true;
    _outstanding.clear();
    _staged.clear();
    set_process(false);
}

void ClothingSlot::on_process(double) {
    _poll();
}

// Collects every finished path into _staged and leaves running ones for the next frame. Paths
// requested while a batch is running join it and delay the switch until they are done too.
void ClothingSlot::_poll() {
    TextureLoader* loader = FigureServices::get().loader;
    AssetCache* assets = FigureServices::get().art_cache();
    for (auto it = _outstanding.begin(); it != _outstanding.end();) {
        const std::string& path = it->first;
        const std::optional<StoredPath> where = art_location(path);
        const std::string rel = where ? where->relative : std::string();
        // Without a loader each path counts as failed, so it falls through to the art cache and
        // leaves the list instead of holding up the batch.
        const LoadStatus status = loader ? loader->status(rel) : LoadStatus::Failed;
        if (status == LoadStatus::InProgress) {
            ++it;
            continue;
        }
        TextureRef texture;
        if (status == LoadStatus::Loaded) {
            const auto start = std::chrono::steady_clock::now();
            texture = loader->fetch(rel);
            FigureServices::get().sample("tex_async", micros_since(start));
        } else if (loader) {
            loader->fetch(rel);  // ends a failed request
            // Another piece fetched the same file first: the engine holds it now.
            if (status == LoadStatus::Invalid && loader->is_cached(rel))
                texture = loader->load_now(rel);
        }
        if (!texture && assets) texture = assets->sprite_texture(path);
        for (const NodeRef<Sprite>& w : it->second) {
            Sprite* spr = w.get();
            if (!spr || spr->key_or("want_tex", std::string()) != path) continue;
            // The texture may be null here if the art cache had nothing either; the sprite is then
            // blanked when the batch is switched in.
            _staged[spr] = Staged{w, texture, path};
        }
        // The erase comes last because path refers to the key inside this entry.
        it = _outstanding.erase(it);
    }
    if (_outstanding.empty()) _switch_batch();
}

void ClothingSlot::_switch_batch() {
    // Polling stops before the host is told. If the host's reaction requests new images, that
    // request turns processing on again and nothing here turns it off afterwards.
    set_process(false);
    std::map<Sprite*, Staged> staged = std::move(_staged);
    _staged.clear();
    // The raw pointer key may belong to a sprite already gone, so only the reference in the entry
    // is followed.
    for (auto& [key, entry] : staged) {
        Sprite* spr = entry.sprite.get();
        if (!spr) continue;
        // A result the sprite no longer wants is dropped, not shown.
        if (spr->key_or("want_tex", std::string()) != entry.path) continue;
        spr->set_texture(entry.texture);
        _apply_region(*spr, entry.path);
    }
    if (PieceHost* rig = _rig_node()) {
        rig->invalidate_eyes();
        rig->invalidate_clips();
        rig->slot_load_finished(this);
    }
}

std::vector<std::string> ClothingSlot::outstanding_paths() const {
    // Paths come out in the map's sorted order, not in the order of the requests.
    std::vector<std::string> out;
    for (const auto& [path, waiting] : _outstanding) out.push_back(path);
    return out;
}

void ClothingSlot::_apply_region(Sprite& spr, std::string_view path) {
    // The first call records the sprite's offset, and each later placement starts from that
    // record, so repeated crops do not add up.
    if (!spr.has_key("base_offset")) spr.set_key("base_offset", spr.offset());
    const Vector2 base = spr.key_or("base_offset", Vector2{});
    spr.set_region_enabled(false);
    spr.set_key("crop_of", std::string());

    const TextureRef& texture = spr.texture();
    const std::optional<StoredPath> where = path.empty() ? std::nullopt : art_location(path);
    const AssetCache* assets = FigureServices::get().art_cache();
    if (!where || where->folder == Folder::User || !spr.centered() || !texture ||
        texture->empty() || !assets) {
        place_whole(spr, base);
        return;
    }
    const int w = texture->width(), h = texture->height();
    const Vector2 half_canvas{AssetCache::ART_CANVAS.w / 2.0f, AssetCache::ART_CANVAS.h / 2.0f};
    const RectI fr = assets->file_rect(path);
    // A texture of exactly the file rect's size is taken as pre-cropped. On a canvas of 1000 by
    // 1000, a rect at (100, 200) sized 50 by 80 has its centre at (125, 240), which gives an
    // offset of (-375, -260) from the base.
    if (fr.w > 0 && w == fr.w && h == fr.h) {
        // Pre-cropped: put the small picture where its content sits on the canvas.
        spr.set_offset(base + Vector2{fr.x + fr.w / 2.0f, fr.y + fr.h / 2.0f} - half_canvas);
        spr.set_key("crop_of", std::string(path));
        spr.set_instance_param("canvas_origin", ParamVec2{float(fr.x), float(fr.y)});
        return;
    }
    spr.set_instance_param("canvas_origin", ParamVec2{0.0f, 0.0f});
    RectI r = assets->crop_rect(path);
    if (r.w <= 0 || r.h <= 0 || r.right() > w || r.bottom() > h) {
        spr.set_offset(base);
        return;
    }
    // Two pixels of margin on each side, cut at the texture's edge: x 1 with width 10 becomes x 0
    // with width 13.
    r = RectI{r.x - 2, r.y - 2, r.w + 4, r.h + 4}.intersected(RectI{0, 0, w, h});
    // Close to full already: drawing the margin costs less than a region switch.
    if (std::int64_t(r.w) * r.h * 5 >= std::int64_t(w) * h * 4) {
        // Reached from 80 percent of the area upwards: 90 by 90 in a 100 by 100 texture compares
        // 40500 with 40000 and is drawn whole.
        spr.set_offset(base);
        return;
    }
    spr.set_region_enabled(true);
    spr.set_region_rect(RectF(float(r.x), float(r.y), float(r.w), float(r.h)));
    spr.set_key("crop_of", std::string(path));
    // A centred sprite would put the region's centre where the texture's centre was, so the
    // difference is added. For a region at (10, 20) sized 30 by 40 in a 100 by 100 texture that is
    // (-25, -10).
    spr.set_offset(base + Vector2{r.x + r.w / 2.0f, r.y + r.h / 2.0f} -
                   Vector2{w / 2.0f, h / 2.0f});
}

PieceHost* ClothingSlot::_rig_node() const {
    return find_ancestor<PieceHost>();
}

void ClothingSlot::drop_caches() {
    existence_cache().clear();
    PatternMaterials::clear();
}

}  // namespace pt
