/*
 * Turns loosely typed JSON records of chat bubbles and text boxes into usable values, and edits
 * them in place. Readers put defaults where a value is absent or of the wrong type. The placement
 * edits, apart from a reset, first rebuild "adjust" from its checked reading and then change it,
 * so a damaged map is cleaned by its first edit. Nothing is kept between calls. The text-cutting
 * functions stand apart and rely only on the test passed to them.
 */
#include "game/studio/chat_record.hpp"

#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pt {

namespace {

// Absent, non-number, infinite and NaN values all give none, so each caller names its own default
// with value_or.
std::optional<double> finite_number(const Json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const double v = as_real(*value);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

double clamp_scale(double s) {
    return std::clamp(s, ChatRecord::SCALE_MIN, ChatRecord::SCALE_MAX);
}

}  // namespace

// ---- looks --------------------------------------------------------------------------------------

int ChatLooks::index_of(const Json* value, int count) {
    if (!value || !value->is_number() || count <= 0) return 0;
    if (value->is_number_float()) {
        const double v = value->get<double>();
        // NaN must go first, since clamping would let it through and converting it to int is
        // undefined. The clamp runs while the value is still a double, so the cast stays in range:
        // with a count of 12, 2.9 gives 2 and 1e30 gives 11.
        if (std::isnan(v)) return 0;
        return int(std::clamp(std::trunc(v), 0.0, double(count - 1)));
    }
    return std::clamp(as_int<int>(*value), 0, count - 1);
}

int ChatLooks::cycle(int index, int dir, int count) {
    if (count <= 0) return 0;
    const int i = std::clamp(index, 0, count - 1);
    // The remainder keeps the sign of a negative sum, hence the added count: index 0 with dir -1
    // and count 12 gives -1, then 11.
    return ((i + dir) % count + count) % count;
}

std::string ChatLooks::cycle_text(std::string_view prefix, int index, int count,
                                  std::string_view name) {
    const std::string label(name.empty() ? prefix : name);
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, " %d/%d", index + 1, count);
    return label + numbers;
}

std::string ChatLooks::style_path(int style, std::string_view layer) {
    const BubbleStyle& s =
        CHAT_BUBBLE_STYLES[std::size_t(std::clamp(style, 0, int(CHAT_BUBBLE_STYLES.size()) - 1))];
    // Any layer name other than "c1" and "c2" gives the line art.
    const char* file = layer == "c1" ? s.c1 : layer == "c2" ? s.c2 : s.lineart;
    return std::string(STYLE_DIR) + file;
}

// ---- records ------------------------------------------------------------------------------------

Json ChatRecord::default_cols(Kind kind) {
    const auto& cols = kind == Kind::Chat ? CHAT_DEFAULT_COLS : TEXT_DEFAULT_COLS;
    Json out = Json::object();
    // The palettes are matched to COLOUR_KEYS by position, so their order must stay the same.
    for (std::size_t i = 0; i < COLOUR_KEYS.size(); ++i)
        out[std::string(COLOUR_KEYS[i])] = std::string(cols[i]);
    return out;
}

Json ChatRecord::default_adjust() {
    return Json{{"x", 0.0}, {"y", 0.0}, {"rot", 0.0}, {"scale", 1.0}};
}

Json ChatRecord::defaults(Kind kind) {
    Json r = Json::object();
    r["text"] = "";
    r["name_on"] = false;
    r["text_style"] = 0;
    if (kind == Kind::Chat)
        r["bubble_style"] = 0;
    else
        r["opacity"] = 0;
    r["cols"] = default_cols(kind);
    r["font"] = 0;
    r["adjust"] = default_adjust();
    return r;
}

Json ChatRecord::read(const Json& stored, Kind kind) {
    if (!stored.is_object() || (kind == Kind::Text && stored.empty())) return defaults(kind);
    Json r = stored;
    if (!r.contains("text") || !r["text"].is_string()) r["text"] = "";
    if (!r.contains("name_on")) {
        // The older "name_mode" is read only when "name_on" is absent, and any non-zero number in
        // it turns the name on.
        const Json* mode = find_member(r, "name_mode");
        r["name_on"] = mode ? as_int<std::int64_t>(*mode) != 0 : false;
    } else if (!r["name_on"].is_boolean()) {
        r["name_on"] = as_int<std::int64_t>(r["name_on"]) != 0;
    }
    if (!r.contains("text_style")) {
        const Json* style = find_member(r, "style");
        // Copied unchecked; cycle_key clamps such an index through index_of when it steps it.
        r["text_style"] = style ? *style : Json(0);
    }
    if (kind == Kind::Chat && !r.contains("bubble_style")) r["bubble_style"] = 0;
    if (kind == Kind::Text && !r.contains("opacity")) r["opacity"] = 0;
    if (!r.contains("font")) r["font"] = 0;
    // A map that exists is kept even when keys are missing from it, as colour() and placement()
    // fill those gaps while reading.
    if (!r.contains("cols") || !r["cols"].is_object()) r["cols"] = default_cols(kind);
    if (!r.contains("adjust") || !r["adjust"].is_object()) r["adjust"] = default_adjust();
    return r;
}

ChatRecord::Placement ChatRecord::placement(const Json& record) {
    Placement p;
    const Json& adjust = get_object(record, "adjust");
    p.shift.x = float(finite_number(find_member(adjust, "x")).value_or(0.0));
    p.shift.y = float(finite_number(find_member(adjust, "y")).value_or(0.0));
    p.rot = finite_number(find_member(adjust, "rot")).value_or(0.0);
    // A stored scale of 0 reads as 0.3 and 9 as 3.0, while the shift and the turn have no limits.
    p.scale = clamp_scale(finite_number(find_member(adjust, "scale")).value_or(1.0));
    return p;
}

Color ChatRecord::colour(const Json& record, std::string_view key, Kind kind) {
    const auto& defaults = kind == Kind::Chat ? CHAT_DEFAULT_COLS : TEXT_DEFAULT_COLS;
    std::string_view fallback = "#ffffff";
    for (std::size_t i = 0; i < COLOUR_KEYS.size(); ++i)
        if (COLOUR_KEYS[i] == key) fallback = defaults[i];
    const Json* stored = find_member(get_object(record, "cols"), key);
    if (stored && stored->is_string())
        if (auto c = parse_colour(stored->get<std::string>())) return *c;
    return parse_colour(fallback).value_or(Color::white());
}

// Unlike colour(), this skips the default palette, so an unparsable string shows white too.
Color ChatRecord::box_colour(const Json& record, std::string_view key) {
    const Json* stored = find_member(get_object(record, "cols"), key);
    if (stored && stored->is_string())
        if (auto c = parse_colour(stored->get<std::string>())) return *c;
    return Color::white();
}

std::string ChatRecord::colour_string(const Color& colour) {
    return colour_to_hash(colour);
}

// The placement is read before the map is overwritten, since it comes from that map. Afterwards
// exactly four doubles remain, which the callers' get<double>() relies on, and other keys in
// "adjust" are gone. The reference points into the record and must not outlive it. A record that
// is not an object is replaced by an empty one.
Json& ChatRecord::_adjust(Json& record) {
    if (!record.is_object()) record = Json::object();
    const Placement p = placement(record);
    Json& adjust = record["adjust"];
    adjust = Json{
        {"x", double(p.shift.x)}, {"y", double(p.shift.y)}, {"rot", p.rot}, {"scale", p.scale}};
    return adjust;
}

void ChatRecord::cycle_key(Json& record, const char* key, int dir, int count) {
    if (!record.is_object()) record = Json::object();
    // The stored index is clamped before the step: 99 with a count of 12 counts as 11, so dir 1
    // leads to 0.
    record[key] =
        ChatLooks::cycle(ChatLooks::index_of(find_member(record, key), count), dir, count);
}

void ChatRecord::move(Json& record, Vector2 direction) {
    Json& a = _adjust(record);
    // The direction counts in steps of ADJ_MOVE, so (1, 0) shifts by 12; drag() adds its distance
    // unscaled.
    a["x"] = a["x"].get<double>() + double(direction.x) * ADJ_MOVE;
    a["y"] = a["y"].get<double>() + double(direction.y) * ADJ_MOVE;
}

void ChatRecord::rotate(Json& record, double degrees) {
    Json& a = _adjust(record);
    // Turns add up without wrapping: 350 plus 20 is stored, and shown, as 370.
    a["rot"] = a["rot"].get<double>() + degrees;
}

void ChatRecord::scale(Json& record, double step) {
    Json& a = _adjust(record);
    // Rounded to the step so ten presses from 2.5 land on 3.0, not 2.9999.
    const double s = std::round((a["scale"].get<double>() + step) * 1000.0) / 1000.0;
    // Clamping comes last, so a step up from 3.0 stays at 3.0.
    a["scale"] = clamp_scale(s);
}

// Only the shift is cleared; the turn and the scale survive, whereas reset() replaces all four.
void ChatRecord::centre(Json& record) {
    Json& a = _adjust(record);
    a["x"] = 0.0;
    a["y"] = 0.0;
}

void ChatRecord::reset(Json& record) {
    if (!record.is_object()) record = Json::object();
    record["adjust"] = default_adjust();
}

void ChatRecord::drag(Json& record, Vector2 by) {
    Json& a = _adjust(record);
    a["x"] = a["x"].get<double>() + double(by.x);
    a["y"] = a["y"].get<double>() + double(by.y);
}

std::string ChatRecord::rot_text(const Json& record) {
    // Going through an integer shows -0.4 as "0" rather than "-0".
    return std::to_string(std::llround(placement(record).rot));
}

std::string ChatRecord::scale_text(const Json& record) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", placement(record).scale);
    return out;
}

// ---- typing cut ---------------------------------------------------------------------------------

std::string TextFit::longest_fitting(std::string_view text, const Fits& fits) {
    if (text.empty() || fits(text)) return std::string(text);
    const std::size_t total = utf8::length(text);
    const auto prefix_fits = [&](std::size_t n) { return fits(utf8::left(text, n)); };
    // Widen from a short beginning until one no longer fits, then halve between the two.
    std::size_t good = 0;
    // From here on, bad is a length known to fail, as the whole text just did, and good is one
    // that fits or 0. This needs a test that, once it fails, fails for every longer beginning too.
    // If 300 of 1000 code points fit, 64, 128 and 256 pass, 512 fails, and the halving runs
    // between 256 and 512.
    std::size_t bad = total;
    for (std::size_t n = 64; n < total; n *= 2) {
        if (!prefix_fits(n)) {
            bad = n;
            break;
        }
        good = n;
    }
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (prefix_fits(mid))
            good = mid;
        else
            bad = mid;
    }
    // Cutting by code points never splits a UTF-8 sequence. If not even one fits, the result is
    // empty.
    return std::string(utf8::left(text, good));
}

std::string TextFit::drop_until_fits(std::string_view text, const Fits& fits) {
    std::size_t n = utf8::length(text);
    while (n > 0 && !fits(utf8::left(text, n))) --n;
    return std::string(utf8::left(text, n));
}

// An unknown name falls back to Chat.
ColourContext colour_context_of(std::string_view name) {
    if (name == "text") return ColourContext::Text;
    if (name == "prop") return ColourContext::Prop;
    if (name == "stage") return ColourContext::Stage;
    return ColourContext::Chat;
}

}  // namespace pt
