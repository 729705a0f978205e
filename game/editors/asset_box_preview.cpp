// How a card draws an art-piece record into a render target: the layer pictures of every
// garment part from the thumbnail bank where it has them, else from the full layer files,
// tinted and stacked, then fitted onto the anchor.
#include <chrono>

#include "engine/render/sprite.hpp"
#include "engine/resources/colour.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/preview_plan.hpp"
#include "game/figure/art_path.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/layer_files.hpp"

namespace pt {
namespace {

struct LayerPicture {
    std::unique_ptr<Sprite> sprite;
    std::optional<RectF> content;  // in the composite's units
};

Vector2 half(CanvasSize s) {
    return {s.w * 0.5f, s.h * 0.5f};
}

// The thumbnail of the first listed candidate. `give_up` is set when the bank says the layer
// is empty; nothing with `give_up` false sends the layer to the full image.
std::optional<LayerPicture> from_bank(AssetCache& assets, const std::vector<std::string>& paths,
                                      bool& give_up) {
    for (const auto& path : paths) {
        if (!assets.has_entry(path)) continue;
        const RectI used = assets.used_rect(path);
        if (used.w <= 0 && used.h <= 0) {
            give_up = true;
            return std::nullopt;
        }
        TextureRef thumb = assets.thumb_texture(path);
        if (!thumb || thumb->empty()) return std::nullopt;
        const Vector2 canvas = half(assets.canvas_size(path));
        LayerPicture pic;
        pic.sprite = std::make_unique<Sprite>();
        pic.sprite->set_texture(thumb);
        pic.sprite->set_scale({static_cast<float>(used.w) / thumb->width(),
                               static_cast<float>(used.h) / thumb->height()});
        pic.sprite->set_position(Vector2{used.x + used.w * 0.5f, used.y + used.h * 0.5f} - canvas);
        pic.content =
            RectF(Vector2{static_cast<float>(used.x), static_cast<float>(used.y)} - canvas,
                  {static_cast<float>(used.w), static_cast<float>(used.h)});
        return pic;
    }
    return std::nullopt;
}

// The used rectangle of a full layer texture: cached for packaged paths, measured each time
// for per-user files (which may change between uses).
RectI used_rect_of(AssetCache* assets, const TextureRef& tex, const std::string& path, bool user) {
    if (user || !assets) return tex->image().used_rect();
    UsedRectCache& cache = assets->texture_used_rects();
    if (auto hit = cache.find(path)) return *hit;
    RectI r;
    if (assets->precropped(tex, path)) {
        r = {0, 0, tex->width(), tex->height()};
    } else if (assets->has_entry(path)) {
        r = assets->used_rect(path);
    } else {
        r = tex->image().used_rect();
    }
    cache.store(path, r);
    return r;
}

std::optional<LayerPicture> from_file(AssetCache* assets, const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        const auto where = art_location(path);
        if (!where) continue;  // outside the two art folders: never opened
        const bool user = where->folder == Folder::User;
        TextureRef tex;
        if (user) {
            if (user_picture_exists(where->relative)) tex = load_user_picture(where->relative);
        } else if (assets) {
            tex = assets->load_art(path);
        }
        if (!tex || tex->empty()) continue;
        LayerPicture pic;
        pic.sprite = std::make_unique<Sprite>();
        pic.sprite->set_texture(tex);
        if (!user && assets && assets->precropped(tex, path)) {
            const RectI f = assets->file_rect(path);
            const Vector2 canvas = half(AssetCache::ART_CANVAS);
            pic.sprite->set_position(Vector2{f.x + f.w * 0.5f, f.y + f.h * 0.5f} - canvas);
            pic.content = RectF(Vector2{static_cast<float>(f.x), static_cast<float>(f.y)} - canvas,
                                {static_cast<float>(f.w), static_cast<float>(f.h)});
        } else {
            const RectI u = used_rect_of(assets, tex, path, user);
            if (!u.empty()) {
                const Vector2 size{static_cast<float>(tex->width()),
                                   static_cast<float>(tex->height())};
                pic.content =
                    RectF(Vector2{static_cast<float>(u.x), static_cast<float>(u.y)} - size * 0.5f,
                          {static_cast<float>(u.w), static_cast<float>(u.h)});
            }
        }
        return pic;
    }
    return std::nullopt;
}

std::optional<LayerPicture> layer_picture(AssetCache* assets, bool bank_ok,
                                          const std::vector<std::string>& paths) {
    std::vector<std::string> safe;
    for (const auto& p : paths) {
        if (art_location(p)) safe.push_back(p);
    }
    if (safe.empty()) return std::nullopt;
    const bool packaged = !is_custom_asset_prefix(safe.front());
    if (packaged && assets && bank_ok) {
        bool give_up = false;
        auto pic = from_bank(*assets, safe, give_up);
        if (pic || give_up) return pic;
    }
    return from_file(assets, safe);
}

}  // namespace

void AssetBox::render_preview_into(const GachaAsset* asset, Node2D* anchor, RenderTarget* viewport,
                                   float fit_size) {
    if (!anchor) return;
    const auto start = std::chrono::steady_clock::now();
    while (anchor->child_count() > 0) anchor->child(0)->queue_free();  // detaches at once

    // Which record the anchor shows, so the browser (and its tests) can tell cells apart.
    anchor->set_key("preview_prefix", Value(asset ? asset->file_prefix : std::string{}));
    const auto plan = preview::composite_plan(asset, asset_type(), _chest_active(), _hand_type());
    AssetCache* assets = _services.assets;
    const bool bank_ok = assets && !plan.empty() && assets->load_bank_header();
    auto composite = std::make_unique<Node2D>("Composite");
    std::optional<RectF> content;
    for (const auto& layer : plan) {
        auto pic = layer_picture(assets, bank_ok, layer.candidates);
        if (!pic) continue;
        if (auto c = parse_colour(layer.colour)) pic->sprite->set_modulate(*c);
        if (pic->content) content = preview::unite(content, *pic->content);
        composite->add(std::move(pic->sprite));
    }
    if (composite->child_count() > 0) {
        const auto fit = preview::fit_content(content, fit_size);
        composite->set_scale({fit.scale, fit.scale});
        composite->set_position(fit.position);
        anchor->add(std::move(composite));
    }
    if (viewport) viewport->request_update();
    ++_previews_drawn;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    FigureServices::get().sample("box_preview", micros);
}

}  // namespace pt
