/*
 * Turns bytes into Base64 text and back, with one encoder and one decoder shared by both
 * alphabets. The public functions choose the alphabet or table; the encoder adds padding on
 * request, while base64_decode strips it before calling decode, which treats "=" as a foreign
 * character. The lookup tables are built at compile time from the same strings that the encoder
 * indexes, so the two directions agree on every digit.
 */
#include "engine/resources/base64.hpp"

#include <array>
#include <cstdint>

namespace pt {

namespace {

constexpr char STANDARD[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char URL_SAFE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using DecodeTable = std::array<std::int8_t, 256>;

constexpr DecodeTable make_table(const char* alphabet) {
    DecodeTable table{};
    // Zero is the value of a real digit ("A"), so characters outside the alphabet need -1; decode
    // tests for a negative entry.
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr DecodeTable STANDARD_TABLE = make_table(STANDARD);
constexpr DecodeTable URL_SAFE_TABLE = make_table(URL_SAFE);

std::string encode(std::string_view bytes, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    const auto at = [&](size_t k) {
        // Going through unsigned char keeps bytes from 0x80 up from sign-extending into the upper
        // bits of n.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += alphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte gives two characters: "M" is 77, so n >> 18 is 19 ("T") and n >> 12 & 63 is 16
        // ("Q"), padded to "TQ==".
        const std::uint32_t n = at(i) << 16;
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        if (pad) out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = at(i) << 16 | at(i + 1) << 8;
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        if (pad) out += '=';
    }
    return out;
}

// Decodes unpadded text; its length mod 4 must not be 1.
std::optional<std::string> decode(std::string_view text, const DecodeTable& table) {
    const size_t rest = text.size() % 4;
    if (rest == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int value = table[static_cast<unsigned char>(c)];
        if (value < 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out += static_cast<char>(bits >> 16 & 0xFF);
            out += static_cast<char>(bits >> 8 & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    if (count == 2) {
        // Two characters carry 12 bits, 8 of them data. "TQ" gives 19 << 6 | 16 = 1232, whose low
        // four bits are zero, and 1232 >> 4 is 77, "M"; "TR" gives 1233 and is refused.
        if (bits & 0x0F) return std::nullopt;  // bits no encoder would set
        out += static_cast<char>(bits >> 4 & 0xFF);
    } else if (count == 3) {
        if (bits & 0x03) return std::nullopt;
        out += static_cast<char>(bits >> 10 & 0xFF);
        out += static_cast<char>(bits >> 2 & 0xFF);
    }
    return out;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    return encode(bytes, STANDARD, true);
}

std::string base64url_encode(std::string_view bytes) {
    return encode(bytes, URL_SAFE, false);
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // The size test keeps the index in range for empty text, which decodes to an empty string.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    text.remove_suffix(padding);
    // A third "=" or one in the middle is left in the text and fails as a foreign character.
    return decode(text, STANDARD_TABLE);
}

std::optional<std::string> base64url_decode(std::string_view text) {
    return decode(text, URL_SAFE_TABLE);
}

}  // namespace pt
