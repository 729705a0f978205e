/*
 * Compares a drawn picture with a PNG stored in the source tree, or replaces that PNG when
 * recording is switched on. The folder comes from an environment variable, and each early exit
 * goes through fail or skip, so the outcome carries a message for the test macro. A stored mark
 * beside the picture is checked before any pixel, since a picture drawn from other inputs says
 * nothing about the drawing code.
 */
#include "tests/support/pictures/reference_picture.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"

namespace pt::testing {

namespace {

// An empty path means the variable is not set; the caller turns that into a failure.
std::filesystem::path fixtures_folder() {
    const char* source = std::getenv("PIPATAVI_SOURCE_DIR");
    return source ? std::filesystem::path(source) / "tests/fixtures" : std::filesystem::path();
}

ReferenceOutcome fail(std::string message) {
    return {false, false, std::move(message)};
}
ReferenceOutcome skip(std::string message) {
    return {false, true, std::move(message)};
}

}  // namespace

std::string fingerprint_bytes(std::string_view bytes) {
    // FNV-1a, 64 bits: enough to tell one generated art from another.
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    // Sixteen digits and the terminator; the zero padding keeps each fingerprint the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", h);
    return text;
}

ReferenceOutcome check_reference_picture(const Image& shot, std::string_view fixture,
                                         const ReferenceTolerance& tolerance) {
    const std::filesystem::path folder = fixtures_folder();
    if (folder.empty()) return fail("PIPATAVI_SOURCE_DIR is not set");
    const std::filesystem::path reference = folder / std::string(fixture);
    // The mark lies next to the picture: shell/notice_pill.png goes with shell/notice_pill.mark.
    std::filesystem::path mark_file = reference;
    mark_file.replace_extension(".mark");

    // Only the variable's presence counts, so even an empty value or 0 turns recording on.
    if (std::getenv("PIPATAVI_RECORD_REFERENCE")) {
        std::filesystem::create_directories(reference.parent_path());
        if (!save_png(shot, reference)) return fail("could not write " + reference.string());
        if (!tolerance.mark.empty() && !Files::write_atomic(mark_file, tolerance.mark))
            return fail("could not write " + mark_file.string());
        // Reported as a skip, not a match, because nothing has been compared.
        return skip("recorded " + reference.string() + "; look at it before committing it");
    }
    if (!std::filesystem::exists(reference))
        return fail("no reference picture " + reference.string() +
                    "; record it with PIPATAVI_RECORD_REFERENCE=1");
    // A missing mark file reads as "", which differs from any mark asked for, so this case skips
    // too. Without a mark in the tolerance the pixels are compared directly.
    if (!tolerance.mark.empty() && Files::read(mark_file).value_or("") != tolerance.mark)
        return skip("drawn from other art or fonts than " + reference.string() +
                    "; look at the picture and record it again with PIPATAVI_RECORD_REFERENCE=1");

    const DecodeResult stored = decode_image_file(reference);
    if (!stored.ok()) return fail("cannot read " + reference.string());
    // The loop below reads both pictures at the same coordinates, so the sizes must agree first.
    if (stored.image.width() != shot.width() || stored.image.height() != shot.height())
        return fail("size " + std::to_string(shot.width()) + "x" + std::to_string(shot.height()) +
                    " against the reference's " + std::to_string(stored.image.width()) + "x" +
                    std::to_string(stored.image.height()));
    int off = 0;
    std::string first;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Rgba8 a = shot.pixel(x, y), b = stored.image.pixel(x, y);
            bool far = false;
            // One channel is enough to make a pixel count, alpha included. With a tolerance of 1,
            // 200 against 201 passes and 200 against 202 does not.
            for (int c = 0; c < 4; ++c) far |= std::abs(int(a[c]) - int(b[c])) > tolerance.channel;
            if (!far) continue;
            // Each far pixel is counted, but only the first in row order is described, which keeps
            // the message short.
            if (off++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        std::to_string(a[0]) + "," + std::to_string(a[1]) + "," +
                        std::to_string(a[2]) + "," + std::to_string(a[3]) + " against " +
                        std::to_string(b[0]) + "," + std::to_string(b[1]) + "," +
                        std::to_string(b[2]) + "," + std::to_string(b[3]);
        }
    if (off > tolerance.pixels_off)
        return fail(std::to_string(off) + " pixels further than " +
                    std::to_string(tolerance.channel) + " from " + reference.string() +
                    " (at most " + std::to_string(tolerance.pixels_off) + "); first " + first);
    return {true, false, {}};
}

}  // namespace pt::testing
