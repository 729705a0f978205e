// JPEG from outside, through libjpeg-turbo: its memory manager is wrapped so every buffer it
// makes is taken from the decode's budget, the sizes the header announces are checked against
// the file before decoding starts, large pictures decode at a reduced scale, and the
// orientation tag is applied.
// jpeglib.h takes size_t and FILE as declared.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

#include "engine/render/decode_budget.hpp"

namespace pt {

namespace {

constexpr std::uint64_t COEFFICIENT_BLOCK_BYTES = sizeof(JBLOCK);  // 64 coefficients, 2 bytes

struct JpegRun {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump;
    bool created = false;
    DecodeBudget* budget = nullptr;
    jpeg_memory_mgr library{};  // the memory manager's own methods
    std::uint64_t pool_bytes[JPOOL_NUMPOOLS] = {};
};

JpegRun& run_of(j_common_ptr cinfo) {
    return *static_cast<JpegRun*>(cinfo->client_data);
}

[[noreturn]] void on_error(j_common_ptr cinfo) {
    std::longjmp(run_of(cinfo).jump, 1);
}

// libjpeg fills a cut-short file with grey and carries on; a cut-short file is refused instead.
void on_message(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) on_error(cinfo);
}

void quiet(j_common_ptr) {}

void on_progress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > MAX_JPEG_SCANS) on_error(cinfo);
}

void take(j_common_ptr cinfo, int pool, std::uint64_t bytes) {
    JpegRun& run = run_of(cinfo);
    if (pool < 0 || pool >= JPOOL_NUMPOOLS || !run.budget->take(bytes)) {
        cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
        on_error(cinfo);
    }
    run.pool_bytes[pool] += bytes;
}

void* alloc_small(j_common_ptr cinfo, int pool, std::size_t bytes) {
    take(cinfo, pool, bytes);
    return run_of(cinfo).library.alloc_small(cinfo, pool, bytes);
}

void* alloc_large(j_common_ptr cinfo, int pool, std::size_t bytes) {
    take(cinfo, pool, bytes);
    return run_of(cinfo).library.alloc_large(cinfo, pool, bytes);
}

JSAMPARRAY alloc_sarray(j_common_ptr cinfo, int pool, JDIMENSION per_row, JDIMENSION rows) {
    take(cinfo, pool,
         std::uint64_t(rows) * (std::uint64_t(per_row) * sizeof(JSAMPLE) + sizeof(JSAMPROW)));
    return run_of(cinfo).library.alloc_sarray(cinfo, pool, per_row, rows);
}

JBLOCKARRAY alloc_barray(j_common_ptr cinfo, int pool, JDIMENSION per_row, JDIMENSION rows) {
    take(cinfo, pool,
         std::uint64_t(rows) * (std::uint64_t(per_row) * sizeof(JBLOCK) + sizeof(JBLOCKROW)));
    return run_of(cinfo).library.alloc_barray(cinfo, pool, per_row, rows);
}

// Without a backing store every virtual array is held whole once realised: count it now.
jvirt_sarray_ptr request_virt_sarray(j_common_ptr cinfo, int pool, boolean pre_zero,
                                     JDIMENSION per_row, JDIMENSION rows, JDIMENSION access) {
    take(cinfo, pool,
         std::uint64_t(rows) * (std::uint64_t(per_row) * sizeof(JSAMPLE) + sizeof(JSAMPROW)));
    return run_of(cinfo).library.request_virt_sarray(cinfo, pool, pre_zero, per_row, rows, access);
}

jvirt_barray_ptr request_virt_barray(j_common_ptr cinfo, int pool, boolean pre_zero,
                                     JDIMENSION per_row, JDIMENSION rows, JDIMENSION access) {
    take(cinfo, pool,
         std::uint64_t(rows) * (std::uint64_t(per_row) * sizeof(JBLOCK) + sizeof(JBLOCKROW)));
    return run_of(cinfo).library.request_virt_barray(cinfo, pool, pre_zero, per_row, rows, access);
}

void free_pool(j_common_ptr cinfo, int pool) {
    JpegRun& run = run_of(cinfo);
    run.library.free_pool(cinfo, pool);
    if (pool >= 0 && pool < JPOOL_NUMPOOLS) {
        run.budget->give(run.pool_bytes[pool]);
        run.pool_bytes[pool] = 0;
    }
}

void self_destruct(j_common_ptr cinfo) {
    JpegRun& run = run_of(cinfo);
    run.library.self_destruct(cinfo);
    for (std::uint64_t& bytes : run.pool_bytes) {
        run.budget->give(bytes);
        bytes = 0;
    }
}

// The steps below hold no object with a destructor: libjpeg leaves them by longjmp.
bool read_header(JpegRun& run, std::span<const std::uint8_t> bytes) {
    run.cinfo.err = jpeg_std_error(&run.errors);
    run.errors.error_exit = on_error;
    run.errors.emit_message = on_message;
    run.errors.output_message = quiet;
    run.cinfo.client_data = &run;
    if (setjmp(run.jump)) return false;
    jpeg_create_decompress(&run.cinfo);
    run.created = true;
    jpeg_memory_mgr& mem = *run.cinfo.mem;
    run.library = mem;
    mem.alloc_small = alloc_small;
    mem.alloc_large = alloc_large;
    mem.alloc_sarray = alloc_sarray;
    mem.alloc_barray = alloc_barray;
    mem.request_virt_sarray = request_virt_sarray;
    mem.request_virt_barray = request_virt_barray;
    mem.free_pool = free_pool;
    mem.self_destruct = self_destruct;
    run.progress.progress_monitor = on_progress;
    run.cinfo.progress = &run.progress;
    jpeg_mem_src(&run.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&run.cinfo, TRUE) == JPEG_HEADER_OK;
}

bool size_output(JpegRun& run) {
    if (setjmp(run.jump)) return false;
    jpeg_calc_output_dimensions(&run.cinfo);
    return true;
}

bool decode_rows(JpegRun& run, std::uint8_t* out, std::size_t stride) {
    if (setjmp(run.jump)) return false;
    jpeg_start_decompress(&run.cinfo);
    while (run.cinfo.output_scanline < run.cinfo.output_height) {
        JSAMPROW row = out + std::size_t(run.cinfo.output_scanline) * stride;
        if (jpeg_read_scanlines(&run.cinfo, &row, 1) != 1) return false;
    }
    return true;
}

void destroy(JpegRun& run) {
    if (!run.created) return;
    if (setjmp(run.jump) == 0) jpeg_destroy_decompress(&run.cinfo);
    run.created = false;
}

std::uint64_t coefficient_blocks(const jpeg_decompress_struct& cinfo) {
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& c = cinfo.comp_info[i];
        blocks += std::uint64_t(c.width_in_blocks) * std::uint64_t(c.height_in_blocks);
    }
    return blocks;
}

// The smallest of the 1/8 .. 8/8 scales whose longest edge still reaches the target.
unsigned scale_for(JDIMENSION width, JDIMENSION height, int target) {
    if (target <= 0) return 8;
    const std::uint64_t longest = std::max(width, height);
    for (unsigned n = 1; n < 8; ++n) {
        if ((longest * n + 7) / 8 >= std::uint64_t(target)) return n;
    }
    return 8;
}

// Adobe files store CMYK inverted; others plainly.
void cmyk_to_rgba(std::vector<std::uint8_t>& pixels, bool inverted) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        pixels[i] = std::uint8_t((c * k + 127) / 255);
        pixels[i + 1] = std::uint8_t((m * k + 127) / 255);
        pixels[i + 2] = std::uint8_t((y * k + 127) / 255);
        pixels[i + 3] = 255;
    }
}

std::uint16_t tiff16(std::span<const std::uint8_t> t, std::size_t at, bool big) {
    if (t.size() < 2 || at > t.size() - 2) return 0;
    return big ? std::uint16_t(t[at] << 8 | t[at + 1]) : std::uint16_t(t[at] | t[at + 1] << 8);
}

std::uint32_t tiff32(std::span<const std::uint8_t> t, std::size_t at, bool big) {
    return big ? read_be32(t, at) : read_le32(t, at);
}

// Orientation of the first IFD of an Exif block; 1 (upright) when absent or broken.
int tiff_orientation(std::span<const std::uint8_t> t) {
    if (t.size() < 8) return 1;
    const bool big = t[0] == 'M' && t[1] == 'M';
    if (!big && !(t[0] == 'I' && t[1] == 'I')) return 1;
    if (tiff16(t, 2, big) != 42) return 1;
    const std::uint32_t ifd = tiff32(t, 4, big);
    if (ifd > t.size() - 2) return 1;
    const std::uint16_t count = tiff16(t, ifd, big);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + 12 * i;
        if (entry > t.size() - 12) return 1;
        if (tiff16(t, entry, big) != 0x0112) continue;
        const std::uint16_t value = tiff16(t, entry + 8, big);
        const bool short_type = tiff16(t, entry + 2, big) == 3;
        return short_type && value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

}  // namespace

// The orientation tag of a JPEG's Exif block, read from the marker segments before the first
// scan; 1 when there is none.
int jpeg_orientation(std::span<const std::uint8_t> b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return 1;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) return 1;  // scan data or the end: no more tags
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        const std::size_t length = std::size_t(b[at + 2]) << 8 | b[at + 3];
        if (length < 2 || length > b.size() - at - 2) return 1;
        const std::span<const std::uint8_t> segment = b.subspan(at + 4, length - 2);
        if (marker == 0xe1 && segment.size() >= 6 &&
            std::memcmp(segment.data(), "Exif\0\0", 6) == 0) {
            return tiff_orientation(segment.subspan(6));
        }
        at += 2 + length;
    }
    return 1;
}

// The picture as the orientation tag says it is seen: 2 mirrored, 3 turned half round, 4 upside
// down, 5 transposed, 6 turned a quarter clockwise, 7 transversed, 8 a quarter anticlockwise.
Image oriented(const Image& src, int orientation) {
    if (orientation < 2 || orientation > 8) return src;
    const int w = src.width(), h = src.height();
    const bool turns = orientation >= 5;
    const int out_w = turns ? h : w, out_h = turns ? w : h;
    std::vector<std::uint8_t> out(std::size_t(out_w) * std::size_t(out_h) * 4);
    for (int y = 0; y < out_h; ++y) {
        for (int x = 0; x < out_w; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x, sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y, sy = x;
                    break;
                case 6:
                    sx = y, sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y, sy = h - 1 - x;
                    break;
                case 8:
                    sx = w - 1 - y, sy = x;
                    break;
            }
            std::memcpy(&out[(std::size_t(y) * out_w + x) * 4],
                        src.data() + (std::size_t(sy) * w + sx) * 4, 4);
        }
    }
    return Image::from_pixels(out_w, out_h, std::move(out));
}

DecodeResult read_untrusted_jpeg(const ReaderInput& in) {
    JpegRun run;
    run.budget = &in.budget;
    in.budget.set_limit(DECODE_SLACK_BYTES);
    const auto finish = [&](DecodeError error) {
        destroy(run);
        return decode_failure(in.budget.refused() ? DecodeError::OverBudget : error);
    };
    if (!read_header(run, in.bytes)) return finish(DecodeError::BadHeader);
    jpeg_decompress_struct& cinfo = run.cinfo;
    if (over_pixel_cap(cinfo.image_width, cinfo.image_height, in.options.limits)) {
        return finish(DecodeError::TooManyPixels);
    }
    // Arithmetic coding can squeeze a block below one bit, so its size says nothing about the
    // file's; such files are all but unknown anyway.
    if (cinfo.arith_code) return finish(DecodeError::Corrupt);

    // Huffman coding spends at least one bit on every block of the first scan, two (a DC and an
    // end-of-block code) when that scan is all there is: a header announcing more blocks than
    // the file could code is cut short or lying.
    const bool multi_scan = jpeg_has_multiple_scans(&cinfo);
    const std::uint64_t blocks = coefficient_blocks(cinfo);
    const std::uint64_t file_bits = std::uint64_t(in.bytes.size()) * 8;
    if (blocks * (multi_scan ? 1 : 2) > file_bits) return finish(DecodeError::Corrupt);
    std::uint64_t coefficients = 0;
    if (multi_scan) {
        coefficients = blocks * COEFFICIENT_BLOCK_BYTES;
        if (coefficients > MAX_JPEG_COEFFICIENT_BYTES) return finish(DecodeError::OverBudget);
    }

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    cinfo.scale_num = scale_for(cinfo.image_width, cinfo.image_height, in.options.target_edge);
    cinfo.scale_denom = 8;
    if (!size_output(run) || cinfo.output_components != 4) return finish(DecodeError::Corrupt);
    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    // The coefficient store, with its row pointers, on top of the picture's bound.
    in.budget.set_limit(decode_memory_bound(width, height) + coefficients +
                        std::uint64_t(cinfo.num_components) * cinfo.image_height * sizeof(void*));

    const std::size_t stride = std::size_t(width) * 4;
    if (!take_picture(in.budget, stride * std::size_t(height))) {
        return finish(DecodeError::OverBudget);
    }
    std::vector<std::uint8_t> pixels(stride * std::size_t(height));
    if (!decode_rows(run, pixels.data(), stride)) return finish(DecodeError::Corrupt);
    const bool inverted = cinfo.saw_Adobe_marker;
    destroy(run);
    if (cmyk) cmyk_to_rgba(pixels, inverted);

    DecodeResult result;
    result.image = Image::from_pixels(width, height, std::move(pixels));
    const int orientation = jpeg_orientation(in.bytes);
    if (orientation != 1) {
        // The turned copy is the second picture the bound allows.
        if (!in.budget.take(stride * std::size_t(height)))
            return decode_failure(DecodeError::OverBudget);
        result.image = oriented(result.image, orientation);
    }
    return result;
}

}  // namespace pt
