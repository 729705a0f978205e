// The shared look of every paged grid: the two-line page counter and the empty-cell picture.
// GameManager names the two operations; they live here, beside the UI they draw with.
#include "engine/render/image_codec.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"

#include <cmath>
#include <string>

namespace pt {

namespace {

constexpr int FALLBACK_FONT_SIZE = 18;
constexpr double LINE_SPACING_FACTOR = 0.42;
constexpr std::string_view EMPTY_ICON_NAME = "EmptyIcon";
constexpr float EMPTY_ICON_FROM = 0.21f;
constexpr float EMPTY_ICON_TO = 0.79f;

// One decoded picture shared by every icon alive; it is decoded again only after all are gone.
TextureRef empty_slot_texture() {
    static TextureCache cache;
    const std::string key(GameManager::EMPTY_SLOT_TEX);
    if (TextureRef cached = cache.find(key)) return cached;
    const auto file = Paths::data_file(key);
    if (!file) return {};
    DecodeResult decoded = decode_image_file(*file);
    if (!decoded.ok()) return {};
    TextureRef texture = Texture::create(std::move(decoded.image));
    cache.store(key, texture);
    return texture;
}

}  // namespace

void GameManager::set_page_label(Label* label, int current, int total) {
    if (!label) return;
    label->set_text("PAGE\n" + std::to_string(current) + "/" + std::to_string(total));
    int size = label->font_size();
    if (size <= 0) size = FALLBACK_FONT_SIZE;
    // lround takes halves away from zero.
    label->line_spacing = -float(std::lround(size * LINE_SPACING_FACTOR));
}

void GameManager::set_slot_empty(Node* preview, bool is_empty) {
    auto* control = dynamic_cast<Control*>(preview);
    if (!control) return;
    Control* icon = nullptr;
    for (const auto& child : control->children()) {
        if (child->name() != EMPTY_ICON_NAME) continue;
        icon = dynamic_cast<Control*>(child.get());
        if (icon) break;
    }
    if (!icon && is_empty) {
        auto* picture = control->make<Picture>(std::string(EMPTY_ICON_NAME), empty_slot_texture());
        picture->stretch = StretchMode::KeepAspectCentered;
        picture->set_mouse_filter(MouseFilter::Ignore);
        picture->set_anchors(EMPTY_ICON_FROM, EMPTY_ICON_FROM, EMPTY_ICON_TO, EMPTY_ICON_TO);
        picture->set_offsets(0, 0, 0, 0);
        icon = picture;
    }
    if (icon) icon->set_shown(is_empty);
}

}  // namespace pt
