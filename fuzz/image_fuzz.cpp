// The decoder of pictures from outside the data folder, for one format (PT_FUZZ_IMAGE_FORMAT),
// under small caps: a decoded picture is within the pixel cap and holds exactly its pixels, and
// each cap refuses the same input once it is one short. Over-allocation is the fuzzer's to catch
// (-malloc_limit_mb).
#include "engine/render/untrusted_image.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pt;
    const std::span<const std::uint8_t> bytes(data, size);
    if (sniff_image_format(bytes) != ImageFormat::PT_FUZZ_IMAGE_FORMAT) return 0;

    UntrustedImageOptions options;
    options.limits.max_file_bytes = 1 << 20;
    options.limits.max_pixels = 1 << 20;
    const DecodeResult result = decode_untrusted_image(bytes, options);
    if (size > options.limits.max_file_bytes) {
        FUZZ_CHECK(result.error == DecodeError::FileTooLarge);
    }
    if (!result.ok()) {
        FUZZ_CHECK(result.image.empty());
        return 0;
    }

    const Image& image = result.image;
    const std::uint64_t pixels = std::uint64_t(image.width()) * std::uint64_t(image.height());
    FUZZ_CHECK(image.width() > 0 && image.height() > 0 && pixels <= options.limits.max_pixels);
    FUZZ_CHECK(image.byte_size() == pixels * 4);

    UntrustedImageOptions tight = options;
    tight.limits.max_pixels = pixels - 1;
    FUZZ_CHECK(decode_untrusted_image(bytes, tight).error == DecodeError::TooManyPixels);
    tight = options;
    tight.limits.max_file_bytes = size - 1;
    FUZZ_CHECK(decode_untrusted_image(bytes, tight).error == DecodeError::FileTooLarge);
    return 0;
}
