#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pt {

// Base64 of RFC 4648 in its two alphabets. Bytes travel in std::string.
//  - standard: "+/" with "=" padding to a multiple of four characters;
//  - URL-safe: "-_" without padding.
// Decoding is strict and gives nothing for any invalid input: a character outside the
// alphabet (spaces and line breaks included), wrong or misplaced padding, a length that no
// encoding has (a URL-safe text whose length mod 4 is 1), or leftover bits that are not zero.
std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace pt
