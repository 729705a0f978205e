/*
 * Lays out a clickable card for each limb, then swaps the drawn glyphs for pictures rendered from
 * the live figure. Building empties the container, places the cards through one fit of the design,
 * binds their presses and last starts the preview run. That run is a task that takes the enabled
 * cards one by one, finds the rig node of the same name and waits for its rendered copy. A card's
 * node name is the limb's uid, and it joins the card to the selection, the press callback and the
 * rig. One generation counter is shared by all diagrams, so a newer run ends an older one.
 */
#include "game/collections/limb_diagram.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/node_ref.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/picture.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/mannequin.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

// Raised by apply_live_previews for each run it starts. A run keeps the number it was given and
// stops when the two differ, even if the newer run belongs to another container.
std::uint64_t g_generation = 0;

// Flipped glyphs by file path, kept until the program ends. Only the flipped ones are held, since
// they cost a pixel by pixel copy.
std::unordered_map<std::string, TextureRef>& mirrored_cache() {
    static std::unordered_map<std::string, TextureRef> cache;
    return cache;
}

// A file that is missing, cannot be decoded or holds no pixels gives an empty reference, which
// callers take as no picture.
TextureRef load_data_picture(const std::string& path) {
    const auto file = Paths::data_file(path);
    if (!file) return {};
    DecodeResult decoded = decode_image_file(*file);
    if (!decoded.ok() || decoded.image.empty()) return {};
    return Texture::create(std::move(decoded.image));
}

Image mirrored(const Image& src) {
    Image out = Image::blank(src.width(), src.height());
    // Column x lands in column width - 1 - x, so in a picture 4 wide column 0 goes to 3 and 1 goes
    // to 2.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.set_pixel(src.width() - 1 - x, y, src.pixel(x, y));
    return out;
}

// The smallest rectangle holding every pixel that is not fully transparent.
RectI used_rect(const Image& image) {
    // The bounds start inside out, so the first pixel with alpha (the fourth byte of each) sets
    // all four. If x1 is still -1 after the scan, no such pixel was found.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.data()[(std::size_t(y) * image.width() + x) * 4 + 3] > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // Both bounds are inclusive, hence the added 1: columns 2 to 5 make a width of 4.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A drawing-only copy of a limb and the pieces seated on it: plain nodes and copies of their
// layer pictures, each with its own material and the eye and clip masks off, so the copy
// shares nothing live with the figure.
std::unique_ptr<Node2D> limb_copy(const Node2D& src) {
    auto copy = std::make_unique<Node2D>(src.name());
    copy->set_transform(src.transform());
    copy->set_modulate(src.modulate());
    copy->set_self_modulate(src.self_modulate());
    copy->set_visible(src.visible());
    for (const auto& child : src.children()) {
        if (child->is_queued_for_deletion()) continue;
        if (const auto* layer = dynamic_cast<const Sprite*>(child.get())) {
            std::unique_ptr<Node> dup = layer->duplicate();
            auto* sprite = dynamic_cast<Sprite*>(dup.get());
            if (!sprite) continue;
            if (sprite->material()) {
                // The material is duplicated before a parameter is changed; otherwise switching
                // the mask off here would switch it off on the figure too.
                MaterialRef own = sprite->material()->duplicate();
                if (own->param("mask_enabled")) own->set_param("mask_enabled", 0.0f);
                sprite->set_material(std::move(own));
            }
            // The copy lacks the limb's ancestors, so a relative depth would come out differently.
            // The full depth is read from the original sprite, still in its place in the figure,
            // and set as absolute.
            sprite->set_z_as_relative(false);
            sprite->set_z_index(layer->effective_z_index());
            copy->add_child(std::move(dup));
        } else if (const Node2D* piece = child->as_node2d()) {
            // Pieces seated on the limb are copied the same way, to any depth. Children that are
            // neither sprites nor 2D nodes are left out.
            copy->add_child(limb_copy(*piece));
        }
    }
    return copy;
}

void set_looks(Button& card, const FlatBox& rest, bool with_states) {
    card.set_box("button.normal", rest);
    card.set_box("button.focus", rest);
    // A blank card is disabled, so it needs a disabled look in place of hover and pressed ones.
    if (!with_states) {
        card.set_box("button.disabled", rest);
        return;
    }
    card.set_box("button.hover", LimbDiagram::card_look(LimbDiagram::CARD_HOVER, 4));
    card.set_box("button.pressed", LimbDiagram::card_look(LimbDiagram::CARD_SEL, 5));
}

Button* make_card(Control* container, const std::string& name, const std::string& tooltip,
                  RectF rect, const LimbDiagram::Fit& fit) {
    auto* card = container->make<Button>(name);
    // Design coordinates are scaled and then shifted by the origin. At scale 0.5 and origin x 10,
    // the Head card at x 302 and 170 wide lands at 161 and is 85 wide.
    card->set_bounds(fit.origin.x + rect.position.x * fit.scale,
                     fit.origin.y + rect.position.y * fit.scale, rect.size.x * fit.scale,
                     rect.size.y * fit.scale);
    card->set_key("tooltip", tooltip);
    return card;
}

Picture* make_art(Button* card) {
    auto* art = card->make<Picture>("Art");
    // The art is sized from the card, so the card's bounds must be set before this call. The inset
    // applies to each side: a card 100 wide holds art 76 wide.
    const Vector2 size = card->rect().size;
    const Vector2 inset = size * LimbDiagram::PREVIEW_INSET;
    art->set_bounds(inset.x, inset.y, size.x - 2 * inset.x, size.y - 2 * inset.y);
    // The picture covers most of the card; ignoring the mouse lets presses reach the button
    // beneath.
    art->set_mouse_filter(MouseFilter::Ignore);
    art->stretch = StretchMode::KeepAspectCentered;
    return art;
}

void bind_card(Button* card, const LimbDiagram::OnPressed& on_pressed, std::string uid,
               std::string name) {
    // Calling an empty std::function throws, so without a callback nothing is connected.
    if (!on_pressed) return;
    card->pressed.connect(card, [on_pressed, uid = std::move(uid), name = std::move(name)] {
        on_pressed(uid, name);
    });
}

const Json& diagram_items(CharacterRig* rig, const Json* active_record) {
    if (const Json* data = StudioPose::pose_data_of(rig)) return get_array(*data, "items");
    if (active_record) return get_array(*active_record, "items");
    // The function returns a reference, so the empty list has to outlive the call.
    static const Json none = Json::array();
    return none;
}

Task previews_task(NodeRef<Control> container, NodeRef<CharacterRig> rig, std::uint64_t gen,
                   PendingResult<bool> done) {
    // The cards are gathered before the first wait because the container's children may change
    // while the task is suspended. Each is held by a NodeRef and looked up again before use.
    std::vector<NodeRef<Button>> cards;
    if (Control* c = container.get())
        for (const auto& child : c->children())
            if (auto* card = dynamic_cast<Button*>(child.get()); card && !card->disabled())
                cards.emplace_back(card);
    for (const NodeRef<Button>& ref : cards) {
        if (g_generation != gen || !container.get() || !rig.get()) break;
        Button* card = ref.get();
        if (!card) continue;
        Node* limb = rig.get()->find_child(card->name());
        auto* limb2d = limb ? limb->as_node2d() : nullptr;
        if (!limb2d) continue;
        const TextureRef picture = co_await LimbDiagram::_visual_texture(limb2d, container.get());
        // A wait has passed, so the run may be out of date. In that case the check at the top of
        // the loop ends it; an empty picture only leaves this card as it was.
        if (g_generation != gen || !picture) continue;
        if (Button* still = ref.get())
            if (auto* art = dynamic_cast<Picture*>(still->get_node("Art"))) art->texture = picture;
    }
    // Marks the end of the run, not its success: it is also true when a newer run cut this one
    // short.
    done.resolve(true);
}

Task visual_task(PendingResult<Image> shot, NodeRef<Node> host, PendingResult<TextureRef> out) {
    // Resolves the result with an empty picture on every early exit, so that previews_task does
    // not wait forever. After a success it runs second, and so counts on the first value standing.
    struct Settle {
        PendingResult<TextureRef> r;
        ~Settle() { r.resolve({}); }
    } settle{out};
    const Image image = co_await shot;
    if (image.empty() || !host.get() || !host.get()->tree()) co_return;
    const RectI used = used_rect(image);
    // A drawing of a pixel or less in either direction counts as nothing drawn, and the card keeps
    // what it shows.
    if (used.w <= 1 || used.h <= 1) co_return;
    out.resolve(Texture::create(Mannequin::crop_to_content(image)));
}

}  // namespace

std::uint64_t LimbDiagram::preview_generation() {
    return g_generation;
}

LimbDiagram::Fit LimbDiagram::fit(Vector2 box) {
    if (box.x <= 0 || box.y <= 0) box = DESIGN_SIZE;
    Fit f;
    // The smaller ratio wins so the whole design fits, and the spare room is split evenly. A box
    // of 1548 by 677 gives ratios 2 and 1, so the scale is 1 and the origin is (387, 0).
    f.scale = std::min(box.x / DESIGN_SIZE.x, box.y / DESIGN_SIZE.y);
    f.origin = (box - DESIGN_SIZE * f.scale) / 2.0f;
    return f;
}

FlatBox LimbDiagram::card_look(Color fill, float border) {
    Color shadow = UIStyle::INK;
    shadow.a = 0.18f;
    return FlatBox().fill(fill).border(border, UIStyle::INK).radius(12).shadow(shadow, 4, {0, 2});
}

FlatBox LimbDiagram::blank_look() {
    return FlatBox().fill(BLANK_FILL).border(4, CARD_SEL).radius(12);
}

TextureRef LimbDiagram::glyph(std::string_view name, bool mirror) {
    const std::string path = std::string(TEX_DIR) + std::string(name) + ".png";
    if (!mirror) return load_data_picture(path);
    auto& cache = mirrored_cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const TextureRef plain = load_data_picture(path);
    // A failed load is not cached, so a later call tries the file again.
    if (!plain || plain->image().empty()) return {};
    TextureRef flipped = Texture::create(mirrored(plain->image()));
    cache[path] = flipped;
    return flipped;
}

void LimbDiagram::build(Control* container, OnPressed on_pressed, CharacterRig* rig,
                        const Json* active_record) {
    if (!container) return;
    // Queued nodes leave their parent at once.
    while (!container->children().empty()) container->children().back()->queue_free();
    const Fit f = fit(container->rect().size);
    for (const Part& part : PARTS) {
        Button* card =
            make_card(container, std::string(part.uid), std::string(part.name), part.rect, f);
        set_looks(*card, card_look(CARD_FILL, 4), true);
        make_art(card)->texture = glyph(part.glyph, part.mirrored);
        bind_card(card, on_pressed, std::string(part.uid), std::string(part.name));
    }
    const Json& items = diagram_items(rig, active_record);
    for (const ExtraPart& extra : EXTRA_PARTS) {
        std::string uid;
        int seen = 0;
        for (const Json& item : items) {
            if (!item.is_object() || get_string(item, "base_type") != extra.type) continue;
            // Picks the item numbered extra.n among those of its type, counting from 0. For the
            // second wing n is 1: the first wing compares 0 and is passed, the next compares 1 and
            // is taken.
            if (seen++ == extra.n) {
                uid = get_string(item, "unique_id");
                break;
            }
        }
        const std::string name(extra.name);
        // Covers both a figure without such an item and an item without an id.
        if (uid.empty()) {
            Button* card = make_card(container, "Blank " + name, name, extra.rect, f);
            set_looks(*card, blank_look(), false);
            card->set_disabled(true);
            continue;
        }
        Button* card = make_card(container, uid, name, extra.rect, f);
        set_looks(*card, card_look(CARD_FILL, 4), true);
        // The extra parts have no glyph, so this art stays empty until a live preview fills it.
        make_art(card);
        bind_card(card, on_pressed, uid, name);
    }
    if (rig && !rig->is_queued_for_deletion()) apply_live_previews(container, rig);
}

void LimbDiagram::set_selected(Control* container, std::string_view uid) {
    if (!container) return;
    for (const auto& child : container->children()) {
        auto* card = dynamic_cast<Button*>(child.get());
        // Blank cards are disabled and keep their own look.
        if (!card || card->disabled()) continue;
        const bool on = card->name() == uid;
        const FlatBox rest = on ? card_look(CARD_SEL, 5) : card_look(CARD_FILL, 4);
        card->set_box("button.normal", rest);
        card->set_box("button.focus", rest);
    }
}

const std::map<std::string, std::string>& LimbDiagram::limb_names() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> out;
        for (const Part& part : PARTS) out[std::string(part.uid)] = std::string(part.name);
        return out;
    }();
    return names;
}

PendingResult<bool> LimbDiagram::apply_live_previews(Control* container, CharacterRig* rig) {
    PendingResult<bool> done;
    if (!container || !rig || rig->is_queued_for_deletion() || !container->tree()) {
        done.resolve(false);
        return done;
    }
    // Raised only once the checks above have passed, so a refused call does not stop a run already
    // under way.
    const std::uint64_t gen = ++g_generation;
    container->tree()->start_task(container, previews_task(NodeRef<Control>(container),
                                                           NodeRef<CharacterRig>(rig), gen, done));
    return done;
}

PendingResult<TextureRef> LimbDiagram::_visual_texture(Node2D* limb, Node* host) {
    PendingResult<TextureRef> out;
    if (!limb || !host || !host->tree()) {
        out.resolve({});
        return out;
    }
    // The copy is taken now, not in the task, so the picture shows the limb as it is at this call.
    std::unique_ptr<Node2D> copy = limb_copy(*limb);
    const float half = PREVIEW_VP / 2.0f;
    // The copied transform is overridden on the root only: the limb is drawn upright and centred
    // at (450, 450) whatever its pose, while the pieces on it keep their places relative to it.
    copy->set_rotation(0.0f);
    copy->set_scale({PREVIEW_SCALE, PREVIEW_SCALE});
    copy->set_position({half, half});
    host->tree()->start_task(
        host, visual_task(Mannequin::draw_uncropped(*host, std::move(copy), PREVIEW_VP, PREVIEW_VP),
                          NodeRef<Node>(host), out));
    return out;
}

}  // namespace pt
