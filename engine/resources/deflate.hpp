#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

enum class DeflateFraming {
    Zlib,  // RFC 1950
    Gzip,  // RFC 1952
};

// Inflates one whole stream. Gives nothing when the input is not a complete stream of that
// framing (bad header or checksum, truncated, bytes after the end) or when the output would pass
// `max_output` bytes; the output buffer never grows beyond `max_output`.
std::optional<std::string> inflate_bytes(std::string_view compressed, DeflateFraming framing,
                                         size_t max_output);

// Compresses into a zlib (RFC 1950) stream at the given zlib level (0 to 9).
std::string deflate_zlib(std::string_view bytes, int level = 9);

}  // namespace pt
