// Base64 in both alphabets and capped inflate in both framings. The first byte picks what the
// rest is fed to; for inflate the next two give the output cap.
#include "engine/resources/base64.hpp"
#include "engine/resources/deflate.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

using namespace pt;

// Strict decoding accepts exactly the texts the encoder writes.
void check_base64(std::string_view text) {
    if (const auto bytes = base64_decode(text)) FUZZ_CHECK(base64_encode(*bytes) == text);
    if (const auto bytes = base64url_decode(text)) FUZZ_CHECK(base64url_encode(*bytes) == text);
    FUZZ_CHECK(base64_decode(base64_encode(text)) == std::string(text));
    FUZZ_CHECK(base64url_decode(base64url_encode(text)) == std::string(text));
}

void check_inflate(std::string_view stream, DeflateFraming framing, std::size_t cap) {
    const std::optional<std::string> out = inflate_bytes(stream, framing, cap);
    if (!out) {
        // Refused under a cap: either not a stream at all, or bigger than the cap.
        if (const auto bigger = inflate_bytes(stream, framing, cap + 4096)) {
            FUZZ_CHECK(bigger->size() > cap);
        }
        return;
    }
    FUZZ_CHECK(out->size() <= cap);
    // The cap is exact: the stream's own size passes, one byte less does not.
    FUZZ_CHECK(inflate_bytes(stream, framing, out->size()) == out);
    if (!out->empty()) FUZZ_CHECK(!inflate_bytes(stream, framing, out->size() - 1));
    FUZZ_CHECK(inflate_bytes(deflate_zlib(*out, 6), DeflateFraming::Zlib, out->size()) == out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t cap = (std::size_t{data[1]} << 8 | data[2]) * 4;
    const std::string_view rest = fuzz::as_text(data + 3, size - 3);
    switch (data[0] % 3) {
        case 0:
            check_base64(rest);
            break;
        case 1:
            check_inflate(rest, DeflateFraming::Zlib, cap);
            break;
        default:
            check_inflate(rest, DeflateFraming::Gzip, cap);
            break;
    }
    return 0;
}
