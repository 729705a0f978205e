#pragma once

// Reference pictures: a drawn picture compared with one recorded under tests/fixtures/.
//
//     EXPECT_REFERENCE_PICTURE(shot, "shell/notice_pill.png", {.mark = font_fingerprint});
//
// With PIPATAVI_RECORD_REFERENCE=1 the picture (and its mark) is written instead and the test
// is skipped: look at it before committing it. The mark fingerprints what the picture is drawn
// from (generated art, a font); when the stored mark differs, the art changed on purpose and
// the comparison is skipped until the picture is recorded again.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/image.hpp"

namespace pt::testing {

struct ReferenceTolerance {
    int channel = 1;     // how far one channel of a pixel may be from the reference
    int pixels_off = 0;  // how many pixels may be further than that
    std::string mark;    // fingerprint of the inputs; empty: none kept
};

struct ReferenceOutcome {
    bool matched = false;
    bool skip = false;  // recorded now, or drawn from other inputs than the reference
    std::string message;
};

ReferenceOutcome check_reference_picture(const Image& shot, std::string_view fixture,
                                         const ReferenceTolerance& tolerance = {});

// A short hexadecimal fingerprint of some bytes, for marks.
std::string fingerprint_bytes(std::string_view bytes);

}  // namespace pt::testing

// Skips the calling test when the outcome says so; fails it when the picture differs.
#define EXPECT_REFERENCE_PICTURE(shot, fixture, ...)                                          \
    do {                                                                                      \
        const ::pt::testing::ReferenceOutcome reference_outcome_ =                            \
            ::pt::testing::check_reference_picture(shot, fixture __VA_OPT__(, ) __VA_ARGS__); \
        if (reference_outcome_.skip) GTEST_SKIP() << reference_outcome_.message;              \
        EXPECT_TRUE(reference_outcome_.matched) << reference_outcome_.message;                \
    } while (0)
