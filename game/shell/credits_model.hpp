#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/painter.hpp"

namespace pt {

// What the credits show, read from the data folder: the four name lists, the engine line and
// the two licence paragraphs. Missing or broken parts come out empty (with a warning), so the
// screen still builds.
struct CreditsContent {
    static constexpr std::string_view PATH = "data/credits.json";
    static constexpr std::string_view TYPEFACE_NOTICE = "Fonts/NOTICE.txt";

    std::vector<std::string> directors;
    std::string musician;
    std::vector<std::string> team;
    std::vector<std::string> supporters;
    std::string engine_line;
    std::string engine_licence;
    // The packaged typeface notice, else the short paragraph of the credits file.
    std::string typeface_licence;

    static CreditsContent load(const std::filesystem::path& data_root);
};

// The credits column's arithmetic, apart from any node.
namespace credits {

inline constexpr Color NAVY{0.208f, 0.224f, 0.435f, 1};
inline constexpr Color PERI{0.329f, 0.322f, 0.667f, 1};
inline constexpr Color SOFT{0.478f, 0.51f, 0.737f, 1};
inline constexpr Color ORANGE{0.96f, 0.56f, 0.24f, 1};
inline constexpr Color PINK{0.98f, 0.62f, 0.78f, 1};

inline constexpr float SCROLL_SPEED = 70;
inline constexpr float END_GAP = 200;
inline constexpr std::size_t LONG_NAME = 34;
inline constexpr int LONG_NAME_SIZE = 22;
inline constexpr float ART_COL_LEFT = 48, ART_COL_RIGHT = 578, ART_COL_TOP = 236,
                       ART_COL_BOTTOM = 1062;

// Names two to a row; an odd last name has a row to itself.
std::vector<std::vector<std::string>> name_rows(const std::vector<std::string>& names);
// The size a name label uses: `size`, or 22 when the text is longer than 34 code points.
int name_size(std::string_view text, int size);

struct Fit {
    float scale = 1;
    RectF background;  // BG and BGFill's corner; BG's size
    RectF fill;        // BGFill: the whole visible area
    RectF window;      // ScrollWindow
};
// The layout for a visible area of `visible` units with the fitting's `pad`.
Fit fit(Vector2 visible, Vector2 pad);

// The edge effect: an element whose centre lies `centre` below the window's top is scaled by
// clamp(1 - 0.16 t^2, 0.8, 1), t = |centre - height / 2| / (0.7 height).
float edge_scale(float centre, float window_height);

// The column's top after a frame: up by 70 units a second, back to the window's bottom once
// its top has reached minus (its height + 200).
float scroll(float top, float column_height, float window_height, double delta);

}  // namespace credits
}  // namespace pt
