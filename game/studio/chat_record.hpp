#pragma once

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace pt {

// The looks a stage text can take: twelve fonts, three bubble styles and three text styles.
// Stored indices come from files, so every lookup clamps.
struct ChatLooks {
    struct FontEntry {
        const char* name;
        const char* file;  // data-folder path; "" for the layout's own font
    };
    struct BubbleStyle {
        const char* name;
        const char* c1;
        const char* c2;
        const char* lineart;
        float text_rect[4];  // x, y, width, height in pixels of the style's art
    };
    static constexpr const char* STYLE_DIR = "Textures/mainui/uimenus/";
    static constexpr std::array<FontEntry, 12> CHAT_FONTS = {{
        {"Default", ""},
        {"Nunito", "Fonts/Nunito-Bold.ttf"},
        {"Fredoka", "Fonts/pack/Fredoka.ttf"},
        {"Baloo 2", "Fonts/pack/Baloo2.ttf"},
        {"Quicksand", "Fonts/pack/Quicksand.ttf"},
        {"Comic Neue", "Fonts/pack/ComicNeue.ttf"},
        {"Poppins", "Fonts/pack/Poppins.ttf"},
        {"Lato", "Fonts/pack/Lato.ttf"},
        {"Patrick Hand", "Fonts/pack/PatrickHand.ttf"},
        {"Bangers", "Fonts/pack/Bangers.ttf"},
        {"Press Start 2P", "Fonts/pack/PressStart2P.ttf"},
        {"Caveat", "Fonts/pack/Caveat.ttf"},
    }};
    static constexpr std::array<BubbleStyle, 3> CHAT_BUBBLE_STYLES = {{
        {"Bubble", "chatbox_c1.png", "chatbox_c2.png", "chatbox_lineart.png", {60, 40, 680, 190}},
        {"Think",
         "chatbox_think_c1.png",
         "chatbox_think_c2.png",
         "chatbox_think_lineart.png",
         {90, 40, 620, 150}},
        {"Shout",
         "chatbox_shout_c1.png",
         "chatbox_shout_c2.png",
         "chatbox_shout_lineart.png",
         {170, 70, 460, 150}},
    }};
    static constexpr std::array<const char*, 3> CHAT_TEXT_STYLES = {"Normal", "Bold", "Outline"};
    static constexpr std::array<int, 3> CHAT_TEXT_OUTLINE = {0, 4, 12};
    static constexpr std::array<float, 5> TEXT_OPACITY = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    static constexpr float STUDIO_CHAT_SCALE = 0.7f;

    // A stored index as a whole number within 0 .. count - 1: a non-number reads 0, a real is
    // truncated, anything out of range (1e30 too) is held at the nearer end.
    static int index_of(const Json* value, int count);
    // Moves an index by dir and wraps at either end.
    static int cycle(int index, int dir, int count);
    // "%s %d/%d": the entry's name (the prefix when it has none), index + 1 and the count.
    static std::string cycle_text(std::string_view prefix, int index, int count,
                                  std::string_view name);
    // The data-folder path of one layer ("c1", "c2", "lineart") of a clamped style.
    static std::string style_path(int style, std::string_view layer);
};

// The chat record of a stage node and the caption's text box record: reading stored records
// safely, their colour strings and the adjust steps both popups share.
class ChatRecord {
public:
    static constexpr std::array<std::string_view, 5> COLOUR_KEYS = {"lineart", "c1", "c2", "text",
                                                                    "name"};
    static constexpr std::array<std::string_view, 5> CHAT_DEFAULT_COLS = {
        "#242a5c", "#eef2fb", "#eef2fb", "#1b2050", "#1b2050"};
    static constexpr std::array<std::string_view, 5> TEXT_DEFAULT_COLS = {
        "#191919", "#ffffff", "#ffffff", "#000000", "#000000"};
    static constexpr double ADJ_MOVE = 12.0;
    static constexpr double ADJ_ROT = 5.0;
    static constexpr double ADJ_SCALE = 0.1;
    static constexpr double SCALE_MIN = 0.3;
    static constexpr double SCALE_MAX = 3.0;

    enum class Kind { Chat, Text };

    static Json default_cols(Kind kind);
    static Json default_adjust();
    static Json defaults(Kind kind);
    // A stored record completed: missing keys from the older "name_mode" and "style", a
    // missing or non-map "cols" as the defaults, a non-map "adjust" as the default placement.
    // Old keys stay. For the caption an empty record becomes the defaults.
    static Json read(const Json& stored, Kind kind);

    // The placement a stored "adjust" stands for: non-finite or non-number values take the
    // defaults and the scale is held within SCALE_MIN .. SCALE_MAX.
    struct Placement {
        Vector2 shift;
        double rot = 0.0;
        double scale = 1.0;
    };
    static Placement placement(const Json& record);

    // A colour of "cols"; an unparsable or missing one takes the key's default.
    static Color colour(const Json& record, std::string_view key, Kind kind);
    // What a colour box shows for the key: the stored colour, white when the key is missing.
    static Color box_colour(const Json& record, std::string_view key);
    // "#rrggbb" when opaque, "#rrggbbaa" otherwise.
    static std::string colour_string(const Color& colour);

    // The adjust panel's steps on the record's "adjust" (made a clean map first).
    // Moves the record's index under the key by dir, wrapping within count.
    static void cycle_key(Json& record, const char* key, int dir, int count);
    static void move(Json& record, Vector2 direction);
    static void rotate(Json& record, double degrees);
    static void scale(Json& record, double step);
    static void centre(Json& record);
    static void reset(Json& record);
    static void drag(Json& record, Vector2 by);
    // The adjust panel's readouts: the turn rounded to a whole number, the scale as "%.1f".
    static std::string rot_text(const Json& record);
    static std::string scale_text(const Json& record);

private:
    static Json& _adjust(Json& record);
};

// Keeps a typed bubble text within its lines: the longest beginning (in code points) for which
// `fits` holds, as dropping the last character until it fits would give. The length is found
// by widening then halving, so a long paste costs a few dozen measures, each of a text no
// longer than about twice what fits.
class TextFit {
public:
    using Fits = std::function<bool(std::string_view)>;
    static std::string longest_fitting(std::string_view text, const Fits& fits);
    // The rule itself, one character at a time (tests compare against it).
    static std::string drop_until_fits(std::string_view text, const Fits& fits);
};

// Which feature the shared colour menu serves.
enum class ColourContext { Chat, Text, Prop, Stage };
ColourContext colour_context_of(std::string_view name);

}  // namespace pt
