/*
 * Takes art names and paths apart and reads the numbers in them. The functions share no state and
 * treat text as plain ASCII, whatever the locale. Those that return a string_view point into the
 * caller's text, which must outlive the result.
 */
#include "game/assets/art_name.hpp"

#include <limits>

namespace pt {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The folder prefix goes first because "data:hero.png" has no slash to cut at. A path that ends in
// a slash gives an empty name.
std::string_view last_component(std::string_view path) {
    for (std::string_view folder : {std::string_view("data:"), std::string_view("user:")}) {
        if (path.starts_with(folder)) {
            path.remove_prefix(folder.size());
            break;
        }
    }
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Blanks go first, since one in front would hide the folder prefix.
std::string_view art_stem(std::string_view prefix) {
    return last_component(trim_blanks(prefix));
}

// A lone sign, a blank or any other non-digit gives nothing; a number too big for int gives the
// nearest limit.
std::optional<int> parse_whole_number(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate up to just past int's range, then only check that the rest are digits.
    constexpr long long LIMIT = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (char c : text) {
        if (!is_digit(c)) return std::nullopt;
        // The largest value still extended is 2147483647, which gives at most 21474836479, far
        // inside long long.
        if (value < LIMIT) value = value * 10 + (c - '0');
    }
    if (negative) {
        // -2147483648 reaches LIMIT itself, and the minimum is its exact value.
        return value >= LIMIT ? std::numeric_limits<int>::min() : static_cast<int>(-value);
    }
    return value >= LIMIT ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

// "007" gives "7" and "000" gives "0", while empty text stays empty.
std::string strip_leading_zeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return digits.empty() ? std::string() : std::string("0");
    return std::string(digits.substr(first));
}

std::string_view trailing_digits(std::string_view text) {
    size_t start = text.size();
    while (start > 0 && is_digit(text[start - 1])) --start;
    return text.substr(start);
}

std::string to_lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace pt
