/*
 * Reads JSON text under a nesting limit and writes it back in a fixed layout. parse_json screens
 * the text for zero bytes and depth before the library parser builds anything. Writing goes
 * through one Writer, whose value() calls object() and array(), which call value() again for their
 * children with the level raised by one, all appending to the same string. Reals go through
 * format_real and strings through write_string, so the output is valid UTF-8 with numbers that
 * keep their exact value.
 */
#include "engine/resources/json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace pt {

namespace {

// Nesting depth of the document, found without building anything: brackets inside strings
// do not count. Input that is not JSON may give any answer; the parser rejects it anyway.
bool depth_within(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and the second of two backslashes does not start another escape.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                // Stops at the first bracket too deep. With a limit of 1, "[1]" passes and "[[1]]"
                // fails at its second bracket; a bare number has depth 0.
                if (++depth > max_depth) return false;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8_sequence_length(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
    // character.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        // A smaller second byte would be an overlong form of a code point that fits in two bytes;
        // 0xF0 below has the same rule for three.
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point; F4 90 would begin one past it.
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads of the following bytes, since a sequence may be cut off by the
    // end of the text.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

void write_string(std::string& out, std::string_view s) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t length = utf8_sequence_length(s, i);
            if (length == 0) {
                // U+FFFD replaces one bad byte and the scan moves on by one, so valid text after
                // it survives: E2 82 41 becomes two replacement characters and "A".
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += HEX[c >> 4];
                    out += HEX[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

// Builds the text of one value in out. The style is split into two independent switches: _tabs for
// line breaks and indentation, _sorted for the order of members.
class Writer {
public:
    explicit Writer(JsonStyle style)
        : _tabs(style == JsonStyle::Tabs), _sorted(style != JsonStyle::CompactInOrder) {}

    void value(const Json& v, int level) {
        switch (v.type()) {
            case Json::value_t::object:
                object(v, level);
                break;
            case Json::value_t::array:
                array(v, level);
                break;
            case Json::value_t::string:
                write_string(out, v.get_ref<const std::string&>());
                break;
            case Json::value_t::boolean:
                out += v.get<bool>() ? "true" : "false";
                break;
            case Json::value_t::number_integer:
                out += std::to_string(v.get<std::int64_t>());
                break;
            case Json::value_t::number_unsigned:
                out += std::to_string(v.get<std::uint64_t>());
                break;
            case Json::value_t::number_float:
                out += format_real(v.get<double>());
                break;
            default:  // null, discarded, binary
                out += "null";
                break;
        }
    }

    std::string out;

private:
    void newline(int level) {
        if (!_tabs) return;
        out += '\n';
        out.append(static_cast<size_t>(level), '\t');
    }

    void object(const Json& v, int level) {
        // An empty object stays on one line in every style; without this the tab style would put
        // line breaks between the braces.
        if (v.empty()) {
            out += "{}";
            return;
        }
        // Pointers into v, so sorting moves no keys or values; v must stay unchanged while they
        // are in use.
        std::vector<std::pair<const std::string*, const Json*>> members;
        members.reserve(v.size());
        for (const auto& [key, member] : v.items()) members.emplace_back(&key, &member);
        // std::string compares bytes as unsigned char: UTF-8 byte order is code point order.
        if (_sorted) {
            std::sort(members.begin(), members.end(),
                      [](const auto& a, const auto& b) { return *a.first < *b.first; });
        }
        out += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            write_string(out, *key);
            out += _tabs ? ": " : ":";
            value(*member, level + 1);
        }
        // Back at the object's own level, so the closing brace lines up with the line that opened
        // it.
        newline(level);
        out += '}';
    }

    void array(const Json& v, int level) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const Json& element : v) {
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            value(element, level + 1);
        }
        newline(level);
        out += ']';
    }

    bool _tabs;
    bool _sorted;
};

}  // namespace

bool holds_zero_byte(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

std::optional<Json> parse_json(std::string_view text, int max_depth) {
    if (holds_zero_byte(text)) return std::nullopt;
    if (!depth_within(text, max_depth)) return std::nullopt;
    try {
        // With exceptions off, a syntax error comes back as a discarded value, which has to be
        // tested for before the result is used.
        Json result = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (result.is_discarded()) return std::nullopt;
        return result;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::string format_real(double value) {
    // JSON has no notation for infinity or NaN, so these are written as null and do not read back
    // as numbers.
    if (!std::isfinite(value)) return "null";
    // Shortest digits that read back to the same double, as d.ddddde±x.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return "null";
    const std::string_view sci(buffer, static_cast<size_t>(end - buffer));
    const size_t e_at = sci.find('e');
    int exponent = 0;
    // from_chars does not accept a leading "+", so it is stepped over; a "-" is left for it to
    // read.
    std::from_chars(sci.data() + e_at + 1 + (sci[e_at + 1] == '+'), sci.data() + sci.size(),
                    exponent);
    // Plain notation for the usual magnitudes, as most writers do; exponents beyond that.
    if (exponent < -7 || exponent >= 21) return std::string(sci);

    const bool negative = sci[0] == '-';
    // The significant digits without sign and point: 12.5 is "1.25e+01", giving "125" and exponent
    // 1.
    std::string digits;
    for (char c : sci.substr(0, e_at)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // The exponent tells where the point goes. 0.05 has digits "5" and exponent -2, so one zero
    // follows "0." to make "0.05".
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else if (exponent >= count - 1) {
        // All digits lie before the point: 1500 has "15" and exponent 3, so two zeros are added.
        // The closing ".0" makes it read back as a real, not an integer; negative zero becomes
        // "-0.0".
        out += digits;
        out.append(static_cast<size_t>(exponent - (count - 1)), '0');
        out += ".0";
    } else {
        // The point falls inside the digits: "125" with exponent 1 splits after two digits into
        // "12.5".
        out += digits.substr(0, static_cast<size_t>(exponent) + 1);
        out += '.';
        out += digits.substr(static_cast<size_t>(exponent) + 1);
    }
    return out;
}

std::string write_json(const Json& value, JsonStyle style) {
    Writer writer(style);
    writer.value(value, 0);
    // out is a member, not a local variable, so without the move the whole text would be copied.
    return std::move(writer.out);
}

}  // namespace pt
