#pragma once

#include "engine/core/color.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/style.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class AssetCache;
class Control;

// Emotes: the expressive eye designs (both eyes, or a wink of one) and the packaged mouths as
// entries, their small composed previews, the card grid, and what a pick does to a stage
// character's working record. The lists and pictures are made on first use and kept.
class EmoteMenu {
public:
    static constexpr int COLS = 5;
    static constexpr int ROWS = 3;
    static constexpr int PER_PAGE = 15;
    static constexpr float GAP = 10.0f;
    static constexpr float PREVIEW_INSET = 0.1f;
    static constexpr float MAX_UPSCALE = 3.0f;
    static constexpr std::array<int, 6> WINK_DESIGNS = {30, 31, 32, 33, 34, 35};
    static constexpr const char* EYE_DIR = "data:sprites/character/eyes/eyeshape/";
    static constexpr const char* FALLBACK_EYE_L = "data:sprites/character/eyes/eyeshape/eye0001";
    static constexpr const char* FALLBACK_EYE_R = "data:sprites/character/eyes/eyeshape/eyeb0001";
    static constexpr Color CARD_FILL{0.976f, 0.98f, 1.0f, 1.0f};
    static constexpr Color CARD_HOVER{0.906f, 0.918f, 0.98f, 1.0f};
    static constexpr Color CARD_SEL{0.769f, 0.796f, 0.937f, 1.0f};
    static constexpr Rgba8 PREVIEW_LINE{26, 26, 33, 255};
    static constexpr const char* EMPTY_TEX = "Textures/mainui/empty.png";
    static constexpr double PREVIEW_PX = 192.0;
    static constexpr const char* EYE_LEFT = "Eyeshape Left";
    static constexpr const char* EYE_RIGHT = "Eyeshape Right";
    static constexpr const char* MOUTH = "Mouth";

    // Where the records and the art come from; setting it empties every cache.
    static void set_art(AssetCache* art);

    // ---- entries ----
    static std::vector<Json> emotive_eyes(const std::string& normal_left = {},
                                          const std::string& normal_right = {});
    static const std::vector<Json>& mouths();
    static std::string entry_key(const Json& entry);
    static int page_count(std::size_t entries) {
        return std::max(1, int((entries + PER_PAGE - 1) / PER_PAGE));
    }
    static int wrap_page(int page, int dir, std::size_t entries);

    // ---- pictures (cached) ----
    static TextureRef entry_texture(const Json& entry);
    static TextureRef preview(const std::string& prefix);
    static TextureRef wink_preview(const std::string& emote_prefix, std::string_view side,
                                   const std::string& normal_prefix);

    // One layer's picture and the canvas rectangle it stands for.
    struct Part {
        Image image;
        RectI rect;
        bool line = false;
    };
    // The parts over one another, scaled so the longest side is at most PREVIEW_PX (never
    // enlarged); a plain piece's line art is painted PREVIEW_LINE, alpha kept.
    static Image compose(const std::vector<Part>& parts, bool expressive);
    // The other eye beside a wink: grey from its brightness, half its alpha.
    static Image greyed(const Image& eye);
    static Image wink_sheet(const Image& wink, const Image& grey, bool wink_on_left);

    // ---- the card grid ----
    using OnPressed = std::function<void(const Json&)>;
    static void build_grid(Control* container, const std::vector<Json>& entries, int page,
                           const OnPressed& on_pressed, const std::string& selected_key = {});
    static FlatBox _card(Color fill, int border = 4);

    // ---- picks on a working record ----
    // Applies the entry to the record's eye or mouth pieces, keeping the pieces' own art in
    // `kept` before the first emote replaces it. False (and nothing changed) when no piece
    // changed.
    static bool apply_pick(Json& record, Json& kept, const Json& entry);
    // The key of what the record wears now, on the Eyes or the Mouth tab.
    static std::string selected_key(const Json& record, bool mouth_tab);
    // The character's own plain eye of a type: the kept one, else its piece's unless that is
    // expressive, else "".
    static std::string normal_prefix(const Json& record, const Json& kept, std::string_view type);

    static std::string number4(int n);

private:
    static std::vector<Part> _gather(const std::string& prefix);
};

}  // namespace pt
