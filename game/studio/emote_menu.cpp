/*
 * Turns expressive eyes and mouths into JSON entries, draws each as a small texture, lays one page
 * of them out as cards, and writes a picked entry into a character record. An entry's "kind"
 * string steers the work: the key, the picture and the pick all branch on it. Pictures pass from
 * layer gathering through composing and trimming into a cache shared by the static methods.
 * set_art has to come before the first request for a list, because a list built without an art
 * source is cached in its bare form until the source changes.
 */
#include "game/studio/emote_menu.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/picture.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/shell/ui_style.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace pt {

namespace {

// The kit's state for the whole run.
struct Caches {
    // Borrowed, not deleted here. While it is null, no records are read and no layers are
    // gathered.
    AssetCache* art = nullptr;
    // Keyed by a piece's prefix, by a "wink:" key or by the EMPTY_TEX path. Failed pictures are
    // not stored, so they are tried again on the next request.
    std::map<std::string, TextureRef> pictures;
    // The optional tells "not scanned yet" from "scanned and found nothing", so an empty result
    // does not start another scan.
    std::optional<std::vector<int>> eye_designs;
    std::optional<std::vector<Json>> mouth_list;
};

Caches& caches() {
    static Caches c;
    return c;
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
int round_half_away(double v) {
    return int(std::lround(v));
}

// Loads the record of each number in the range once and keeps the numbers that load. The returned
// reference points into the cache, so it must not be held across a change of art source.
const std::vector<int>& eye_designs() {
    Caches& c = caches();
    if (!c.eye_designs) {
        c.eye_designs.emplace();
        if (c.art)
            for (int n = GachaAsset::EMOTIVE_EYE_FIRST; n <= GachaAsset::EMOTIVE_EYE_LAST; ++n)
                if (GachaAsset::load(c.art->data_root(),
                                     "data/Eye/eyeshape_" + EmoteMenu::number4(n)))
                    c.eye_designs->push_back(n);
    }
    return *c.eye_designs;
}

Json none_entry() {
    return Json{{"kind", "none"}};
}

// The two sides differ only in the file stem: design 30 ends in "eye0030" for the left and
// "eyeb0030" for the right.
std::string eye_prefix(bool right, int n) {
    return std::string(EmoteMenu::EYE_DIR) + (right ? "eyeb" : "eye") + EmoteMenu::number4(n);
}

// The last piece of a type in the record, or none.
const Json* last_piece(const Json& record, std::string_view type) {
    // There is no early exit, so a later piece of the same type replaces an earlier one.
    // normal_prefix differs here: it stops at the first match.
    const Json* found = nullptr;
    for (const Json& item : get_array(record, "items"))
        if (get_string(item, "base_type") == type) found = &item;
    return found;
}

TextureRef cached(const std::string& key) {
    auto it = caches().pictures.find(key);
    return it == caches().pictures.end() ? TextureRef() : it->second;
}

Image used_part(const Image& image) {
    const RectI u = image.used_rect();
    // A used area one pixel wide or high counts as nothing. Callers read the empty image as "no
    // picture".
    if (u.w <= 1 || u.h <= 1) return {};
    return image.cropped(u);
}

}  // namespace

std::string EmoteMenu::number4(int n) {
    // Pads with zeros but never cuts: 7 gives "0007" and 12345 stays "12345".
    char out[16];
    std::snprintf(out, sizeof out, "%04d", n);
    return out;
}

void EmoteMenu::set_art(AssetCache* art) {
    if (caches().art == art) return;
    // Lists and pictures all derive from the old source, so they go together. This ends the life
    // of any list reference handed out by mouths().
    caches() = Caches{};
    caches().art = art;
}

// ---- entries ------------------------------------------------------------------------------------

std::vector<Json> EmoteMenu::emotive_eyes(const std::string& normal_left,
                                          const std::string& normal_right) {
    // The order is the card order: none, then every design for both eyes, then a left and right
    // wink per wink design. With designs 30 and 31 found, that is none, both 30, both 31, left 30,
    // right 30, left 31, right 31.
    std::vector<Json> out{none_entry()};
    const std::vector<int>& designs = eye_designs();
    for (int n : designs)
        out.push_back({{"kind", "both"},
                       {"num", n},
                       {"left", eye_prefix(false, n)},
                       {"right", eye_prefix(true, n)}});
    for (int n : designs) {
        if (std::find(WINK_DESIGNS.begin(), WINK_DESIGNS.end(), n) == WINK_DESIGNS.end()) continue;
        // "normal" names the eye on the other side, so a left wink carries the right eye's plain
        // art. It only feeds the preview; apply_pick does not read it.
        out.push_back({{"kind", "left"},
                       {"num", n},
                       {"left", eye_prefix(false, n)},
                       {"normal", normal_right.empty() ? FALLBACK_EYE_R : normal_right}});
        out.push_back({{"kind", "right"},
                       {"num", n},
                       {"right", eye_prefix(true, n)},
                       {"normal", normal_left.empty() ? FALLBACK_EYE_L : normal_left}});
    }
    return out;
}

const std::vector<Json>& EmoteMenu::mouths() {
    Caches& c = caches();
    if (!c.mouth_list) {
        c.mouth_list.emplace();
        c.mouth_list->push_back(none_entry());
        if (c.art) {
            // Numbers may have gaps, so a missing record is skipped and does not end the scan.
            for (int n = 1; n <= 199; ++n) {
                auto record =
                    GachaAsset::load(c.art->data_root(), "data/Mouth/mouth_" + number4(n));
                // A mouth without a prefix could be neither drawn nor applied: _gather returns
                // nothing for it and apply_pick passes over empty values.
                if (!record || record->file_prefix.empty()) continue;
                c.mouth_list->push_back(
                    {{"kind", "mouth"}, {"num", n}, {"prefix", record->file_prefix}});
            }
        }
    }
    return *c.mouth_list;
}

// These strings have to match what selected_key builds, or the worn entry loses its highlight.
// "both" is identified by its left prefix alone, and a wink's "normal" eye is left out, so
// changing that eye does not change the key.
std::string EmoteMenu::entry_key(const Json& e) {
    const std::string kind = get_string(e, "kind");
    if (kind == "both" || kind == "left") return kind + ":" + get_string(e, "left");
    if (kind == "right") return "right:" + get_string(e, "right");
    if (kind == "mouth") return "mouth:" + get_string(e, "prefix");
    return "none";
}

int EmoteMenu::wrap_page(int page, int dir, std::size_t entries) {
    const int pages = page_count(entries);
    // The remainder of a negative number is negative in C++, hence the added page count. Going
    // back from page 0 with 31 entries: 3 pages, -1 % 3 is -1, plus 3 is 2, the last page.
    return ((page + dir) % pages + pages) % pages;
}

// ---- pictures -----------------------------------------------------------------------------------

TextureRef EmoteMenu::entry_texture(const Json& e) {
    const std::string kind = get_string(e, "kind");
    if (kind == "both") return preview(get_string(e, "left"));
    if (kind == "left") return wink_preview(get_string(e, "left"), "left", get_string(e, "normal"));
    if (kind == "right")
        return wink_preview(get_string(e, "right"), "right", get_string(e, "normal"));
    if (kind == "mouth") return preview(get_string(e, "prefix"));
    // "none" and any unknown kind end here with the shared empty picture.
    if (TextureRef t = cached(EMPTY_TEX)) return t;
    AssetCache* art = caches().art;
    TextureRef t = art ? art->load_art(EMPTY_TEX) : TextureRef();
    if (t) caches().pictures[EMPTY_TEX] = t;
    return t;
}

// Collects the layers of a piece in draw order, bottom first, from the bank's thumbnails if there
// are any and otherwise from the full art. Layers that are absent or blank are left out.
std::vector<EmoteMenu::Part> EmoteMenu::_gather(const std::string& prefix) {
    std::vector<Part> parts;
    AssetCache* art = caches().art;
    if (!art || prefix.empty()) return parts;
    const std::vector<std::string> order = GachaAsset::layer_draw_order(prefix);
    if (art->load_bank_header()) {
        for (const std::string& key : order) {
            const std::string path = prefix + std::string(GachaAsset::layer_suffix(key));
            if (!art->has_entry(path)) continue;
            // The rectangle comes from the art entry, not from the thumbnail, whose pixel size may
            // differ. compose scales each image to fit its rectangle.
            const RectI u = art->used_rect(path);
            if (u.empty()) continue;
            std::optional<Image> thumb = art->thumb_image(path);
            if (!thumb || thumb->empty()) continue;
            parts.push_back({std::move(*thumb), u, key == "lineart"});
        }
    }
    // One usable thumbnail is enough to settle on the thumbnails; the two sources are not mixed
    // within a piece.
    if (!parts.empty()) return parts;
    for (const std::string& key : order) {
        const std::string path = prefix + std::string(GachaAsset::layer_suffix(key));
        if (!art->art_exists(path)) continue;
        TextureRef tex = art->load_art(path);
        if (!tex || tex->image().empty()) continue;
        RectI u = tex->image().used_rect();
        if (u.empty()) continue;
        // The cut has to come before the shift below, while u is still in the image's own
        // coordinates.
        Image cut = tex->image().cropped(u);
        // A precropped texture starts at its file rectangle, not at the canvas origin. Pixels used
        // from (3, 2) in a file placed at (100, 50) belong at (103, 52); without the shift, layers
        // would not line up.
        if (art->precropped(tex, path)) {
            const RectI f = art->file_rect(path);
            u.x += f.x;
            u.y += f.y;
        }
        parts.push_back({std::move(cut), u, key == "lineart"});
    }
    return parts;
}

Image EmoteMenu::compose(const std::vector<Part>& parts, bool expressive) {
    if (parts.empty()) return {};
    RectI box = parts.front().rect;
    for (const Part& p : parts) {
        const int x0 = std::min(box.x, p.rect.x), y0 = std::min(box.y, p.rect.y);
        const int x1 = std::max(box.right(), p.rect.right());
        const int y1 = std::max(box.bottom(), p.rect.bottom());
        // Grows the box to the union of all part rectangles, so the result is relative to the
        // piece and not to the whole canvas.
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    const double longest = std::max(box.w, box.h);
    if (longest <= 0) return {};
    // A 384 by 96 box gets a scale of 0.5 and becomes 192 by 48, while a 100 by 50 box keeps its
    // size.
    const double s = std::min(PREVIEW_PX / longest, 1.0);
    Image out = Image::blank(std::max(round_half_away(box.w * s), 1),
                             std::max(round_half_away(box.h * s), 1));
    for (const Part& p : parts) {
        if (p.image.empty()) continue;
        // At least one pixel, so a very thin layer does not vanish when scaled down.
        const int w = std::max(round_half_away(p.rect.w * s), 1);
        const int h = std::max(round_half_away(p.rect.h * s), 1);
        Image img =
            (p.image.width() != w || p.image.height() != h) ? p.image.resized(w, h) : p.image;
        // Expressive designs keep the line colours they were drawn with.
        if (p.line && !expressive) {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const Rgba8 px = img.pixel(x, y);
                    if (px[3] > 0)
                        img.set_pixel(x, y,
                                      {PREVIEW_LINE[0], PREVIEW_LINE[1], PREVIEW_LINE[2], px[3]});
                }
        }
        // Offsets are taken from the box corner and then scaled: a part at x 140 in a box starting
        // at 100 lands at 20 under a scale of 0.5. Later parts cover earlier ones.
        out.blend_over(img, round_half_away((p.rect.x - box.x) * s),
                       round_half_away((p.rect.y - box.y) * s));
    }
    return out;
}

Image EmoteMenu::greyed(const Image& eye) {
    Image out = eye;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const Rgba8 p = out.pixel(x, y);
            if (p[3] == 0) continue;
            const double l = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
            // Moves the brightness 45 percent of the way towards 0.85, which flattens contrast:
            // black becomes 98 and white 238.
            const auto v =
                std::uint8_t(std::clamp(round_half_away((l + (0.85 - l) * 0.45) * 255.0), 0, 255));
            out.set_pixel(x, y, {v, v, v, std::uint8_t(p[3] / 2)});
        }
    return out;
}

Image EmoteMenu::wink_sheet(const Image& wink, const Image& grey, bool wink_on_left) {
    const int h = std::max(wink.height(), grey.height());
    // A tenth of the height, but no less than 4 pixels: 120 high gives 12, 30 high gives 4.
    const int gap = std::max(4, h / 10);
    Image sheet = Image::blank(wink.width() + gap + grey.width(), h);
    const Image& first = wink_on_left ? wink : grey;
    const Image& second = wink_on_left ? grey : wink;
    // The shorter image is centred vertically against the taller one.
    sheet.copy_rect(first, first.rect(), 0, (h - first.height()) / 2);
    sheet.copy_rect(second, second.rect(), first.width() + gap, (h - second.height()) / 2);
    return sheet;
}

TextureRef EmoteMenu::preview(const std::string& prefix) {
    if (TextureRef t = cached(prefix)) return t;
    Image cut = used_part(compose(_gather(prefix), GachaAsset::is_emotive_eye(prefix)));
    // Nothing is cached for an empty result, so art that turns up later can still be shown.
    if (cut.empty()) return {};
    TextureRef t = Texture::create(std::move(cut));
    caches().pictures[prefix] = t;
    return t;
}

TextureRef EmoteMenu::wink_preview(const std::string& emote_prefix, std::string_view side,
                                   const std::string& normal_prefix) {
    // The plain eye is part of the key because the same wink beside another eye is another
    // picture. The "wink:" start keeps these keys apart from the bare prefixes used by preview.
    const std::string key = "wink:" + emote_prefix + ":" + std::string(side) + ":" + normal_prefix;
    if (TextureRef t = cached(key)) return t;
    Image wink = used_part(compose(_gather(emote_prefix), true));
    if (wink.empty()) return {};
    Image normal =
        used_part(compose(_gather(normal_prefix), GachaAsset::is_emotive_eye(normal_prefix)));
    // Without a plain eye to show, the wink stands alone. It is moved from only in that branch.
    Image sheet =
        normal.empty() ? std::move(wink) : wink_sheet(wink, greyed(normal), side == "left");
    TextureRef t = Texture::create(std::move(sheet));
    caches().pictures[key] = t;
    return t;
}

// ---- grid ---------------------------------------------------------------------------------------

FlatBox EmoteMenu::_card(Color fill, int border) {
    FlatBox b;
    b.fill(fill).border(float(border), UIStyle::INK).radius(12);
    return b;
}

void EmoteMenu::build_grid(Control* container, const std::vector<Json>& entries, int page,
                           const OnPressed& on_pressed, const std::string& selected_key) {
    if (!container) return;
    // Detached now and destroyed at the end of the frame: the pressed card may be the one
    // asking for the new grid.
    std::vector<Node*> old;
    // Pointers are copied out first because queue_free changes the child list that would otherwise
    // be walked.
    for (const auto& child : container->children()) old.push_back(child.get());
    for (Node* n : old) n->queue_free();
    const Vector2 size = container->size();
    // The old cards are already on their way out here, so a container without a usable size ends
    // up empty.
    if (size.x <= 1 || size.y <= 1) return;
    // Five columns have four gaps between them: a width of 540 leaves 500, or 100 per card.
    const float cw = (size.x - GAP * (COLS - 1)) / COLS;
    const float ch = (size.y - GAP * (ROWS - 1)) / ROWS;
    for (int i = 0; i < PER_PAGE; ++i) {
        // Page 1 starts at entry 15. The page is expected to be in range already, as wrap_page
        // returns it; past the end no card is made.
        const std::size_t index = std::size_t(page) * PER_PAGE + std::size_t(i);
        if (index >= entries.size()) break;
        const Json& entry = entries[index];
        auto* card = container->make<Button>("Slot_" + std::to_string(i));
        card->set_bounds(float(i % COLS) * (cw + GAP), float(i / COLS) * (ch + GAP), cw, ch);
        const bool current = !selected_key.empty() && selected_key == entry_key(entry);
        const FlatBox rest = current ? _card(CARD_SEL, 5) : _card(CARD_FILL, 4);
        card->set_box("button.normal", rest);
        card->set_box("button.focus", rest);
        card->set_box("button.hover", _card(CARD_HOVER));
        card->set_box("button.pressed", _card(CARD_SEL, 5));
        // The callback and the entry are captured by copy, since the caller's list may be gone
        // when the card is pressed.
        card->pressed.connect(card, [on_pressed, entry] {
            if (on_pressed) on_pressed(entry);
        });
        TextureRef tex = entry_texture(entry);
        const float rw = cw * (1 - 2 * PREVIEW_INSET), rh = ch * (1 - 2 * PREVIEW_INSET);
        float w = rw, h = rh;
        if (tex && !tex->empty()) {
            const float k =
                std::min({rw / float(tex->width()), rh / float(tex->height()), MAX_UPSCALE});
            w = float(tex->width()) * k;
            h = float(tex->height()) * k;
        }
        auto* pic = card->make<Picture>("Art", tex);
        pic->stretch = StretchMode::Scale;
        pic->set_bounds((cw - w) / 2, (ch - h) / 2, w, h);
        // Lets the press reach the card beneath the picture.
        pic->set_mouse_filter(MouseFilter::Ignore);
    }
}

// ---- picks --------------------------------------------------------------------------------------

bool EmoteMenu::apply_pick(Json& record, Json& kept, const Json& entry) {
    if (!record.is_object()) return false;
    if (!kept.is_object()) kept = Json::object();
    const std::string kind = get_string(entry, "kind");
    std::map<std::string, std::string, std::less<>> want;
    if (kind == "none") {
        // Restores every type held in kept, whichever tab the none card was pressed on. With
        // nothing kept there is nothing to want, and the call returns false.
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it.value().is_string()) want[it.key()] = it.value().get<std::string>();
    } else if (kind == "both") {
        want[EYE_LEFT] = get_string(entry, "left");
        want[EYE_RIGHT] = get_string(entry, "right");
    } else if (kind == "left") {
        want[EYE_LEFT] = get_string(entry, "left");
    } else if (kind == "right") {
        want[EYE_RIGHT] = get_string(entry, "right");
    } else if (kind == "mouth") {
        want[MOUTH] = get_string(entry, "prefix");
    }
    if (want.empty()) return false;
    // Work goes into a copy so that the stored originals survive unchanged if no piece matches.
    Json next_kept = kept;
    bool changed = false;
    Json* items = find_member(record, "items");
    if (!items || !items->is_array()) return false;
    for (Json& item : *items) {
        if (!item.is_object()) continue;
        auto it = want.find(get_string(item, "base_type"));
        if (it == want.end() || it->second.empty()) continue;
        if (kind != "none") {
            const std::string own = get_string(item, "prefix");
            // Only the first plain prefix is stored. Picking a second emote finds the type already
            // kept, or an expressive prefix on the piece, and leaves the original alone.
            if (!GachaAsset::is_emotive_eye(own) && !next_kept.contains(it->first))
                next_kept[it->first] = own;
        }
        item["prefix"] = it->second;
        changed = true;
    }
    if (!changed) return false;
    // After a restore the store is emptied, so the next emote records the piece's art afresh.
    kept = kind == "none" ? Json::object() : std::move(next_kept);
    return true;
}

std::string EmoteMenu::selected_key(const Json& record, bool mouth_tab) {
    const auto prefix = [&](std::string_view type) {
        const Json* piece = last_piece(record, type);
        return piece ? get_string(*piece, "prefix") : std::string();
    };
    // Without a mouth piece this gives "mouth:", which matches no card because mouths() lists no
    // empty prefix.
    if (mouth_tab) return "mouth:" + prefix(MOUTH);
    const std::string l = prefix(EYE_LEFT), r = prefix(EYE_RIGHT);
    const bool el = GachaAsset::is_emotive_eye(l), er = GachaAsset::is_emotive_eye(r);
    if (el && er) return "both:" + l;
    if (el) return "left:" + l;
    if (er) return "right:" + r;
    return "none";
}

std::string EmoteMenu::normal_prefix(const Json& record, const Json& kept, std::string_view type) {
    // The kept value comes first because once an emote is applied, the piece itself no longer
    // names the plain eye.
    if (const Json* k = find_member(kept, type); k && k->is_string()) return k->get<std::string>();
    for (const Json& item : get_array(record, "items")) {
        if (get_string(item, "base_type") != type) continue;
        const std::string p = get_string(item, "prefix");
        return GachaAsset::is_emotive_eye(p) ? std::string() : p;
    }
    return {};
}

}  // namespace pt
