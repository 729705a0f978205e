/*
 * Checks that inflating returns the original bytes, honours an output limit and refuses damaged
 * input, for both zlib and gzip framing. A small helper packs the input in the wanted framing, and
 * each test runs the same checks over both.
 */
#include "engine/resources/deflate.hpp"

#include <gtest/gtest.h>

#include "tests/support/gzip.hpp"

#include <random>
#include <string>

namespace {

using pt::DeflateFraming;
using pt::testing::gzip;

std::string compress(const std::string& bytes, DeflateFraming framing) {
    return framing == DeflateFraming::Zlib ? pt::deflate_zlib(bytes) : gzip(bytes);
}

TEST(Deflate, OutputCapIsExact) {
    constexpr size_t CAP = 4'000'000;
    for (DeflateFraming framing : {DeflateFraming::Zlib, DeflateFraming::Gzip}) {
        const std::string exact(CAP, 'a');
        // The cap is inclusive: output of exactly CAP bytes passes, while one byte more, or a cap
        // one lower, yields no result at all instead of a shortened one.
        const auto out = pt::inflate_bytes(compress(exact, framing), framing, CAP);
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, exact);
        EXPECT_FALSE(pt::inflate_bytes(compress(exact + "b", framing), framing, CAP));
        EXPECT_FALSE(pt::inflate_bytes(compress(exact, framing), framing, CAP - 1));
        // Empty output fits a cap of 0, and the result must hold an empty string, which differs
        // from a failure.
        EXPECT_EQ(pt::inflate_bytes(compress("", framing), framing, 0), "");
        EXPECT_FALSE(pt::inflate_bytes(compress("x", framing), framing, 0));
    }
}

TEST(Deflate, RoundTripsAndRejectsDamagedStreams) {
    // The fixed seed gives the same noise on every run. Noise hardly compresses, while the
    // 5012-byte text shrinks a lot.
    std::mt19937 random(7);
    std::string noise(300'000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string text = "{\"items\":[" + std::string(5000, ' ') + "]}";
    for (const std::string& original : {noise, text}) {
        for (DeflateFraming framing : {DeflateFraming::Zlib, DeflateFraming::Gzip}) {
            const std::string packed = compress(original, framing);
            EXPECT_EQ(pt::inflate_bytes(packed, framing, original.size()), original);

            std::string flipped = packed;
            // A zlib stream ends in a four-byte checksum. A gzip stream ends in a checksum and
            // then a four-byte length, so there the changed byte belongs to the length.
            flipped[flipped.size() - 2] ^= 0x40;  // inside the checksum trailer
            std::string header = packed;
            header[0] ^= 0x01;
            const std::string damaged[] = {
                packed.substr(0, packed.size() - 1),  // truncated trailer
                packed.substr(0, packed.size() / 2),  // truncated data
                packed + "x",                         // bytes after the end
                flipped,
                header,
                "",
            };
            for (const std::string& bad : damaged) {
                // The cap is twice the original size, so a refusal comes from the damage and not
                // from the limit.
                EXPECT_FALSE(pt::inflate_bytes(bad, framing, original.size() * 2));
            }
        }
        // One framing is not the other.
        EXPECT_FALSE(
            pt::inflate_bytes(pt::deflate_zlib(original), DeflateFraming::Gzip, original.size()));
        EXPECT_FALSE(pt::inflate_bytes(gzip(original), DeflateFraming::Zlib, original.size()));
    }
}

}  // namespace
