/*
 * Pins down how loosely typed JSON is read as typed values: one test drives the number clamp on
 * its own, the other reads one document through the getters. The getters share a rule that a
 * missing key or a value of the wrong kind gives the caller's fallback, while a number that is
 * merely too large is clamped. The fallbacks are picked to differ from the stored values, so a
 * wrong read shows up in the result.
 */
#include "engine/resources/json_value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using pt::Json;

TEST(SaturateCast, TruncatesTowardZeroAndClampsEverythingElse) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int imax = std::numeric_limits<int>::max();
    constexpr int imin = std::numeric_limits<int>::min();
    struct Case {
        double value;
        int expected;
    };
    // The last four rows straddle the int limits. 2147483647.9 truncates to the maximum by itself,
    // 2147483648.0 is one past it and has to be clamped, and the two negative rows do the same at
    // the low end.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {190.0, 190},
        {0.999999, 0},
        {-0.5, 0},
        {nan, -7},
        {inf, imax},
        {-inf, imin},
        {1e300, imax},
        {-1e300, imin},
        {2147483647.9, imax},
        {2147483648.0, imax},
        {-2147483648.9, imin},
        {-2147483649.0, imin},
    };
    for (const Case& c : cases) {
        // The second argument is what NaN turns into. The infinities have a sign, so they clamp to
        // a limit and do not use it.
        EXPECT_EQ(pt::saturate_cast<int>(c.value, -7), c.expected) << c.value;
    }
    EXPECT_EQ(pt::saturate_cast<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(pt::saturate_cast<std::int64_t>(-9.3e18), std::numeric_limits<std::int64_t>::min());
    // Minus 2^63 is exactly representable as a double, so this is the lowest value in range and
    // not a clamped one.
    EXPECT_EQ(pt::saturate_cast<std::int64_t>(-9223372036854775808.0),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(pt::saturate_cast<std::uint64_t>(1.9e19), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(pt::saturate_cast<std::uint8_t>(-3.0), 0);
    EXPECT_EQ(pt::saturate_cast<std::uint8_t>(255.7), 255);
    EXPECT_EQ(pt::saturate_cast<std::uint8_t>(300.0), 255);
}

TEST(JsonValue, WrongTypesReadAsTheFallback) {
    const Json doc = Json::parse(R"({
        "s": "text", "i": 190, "r": 190.75, "neg": -3.5, "big": 1e30, "huge": 18446744073709551615,
        "t": true, "n": null, "o": {"k": 1}, "a": [1, 2]
    })");
    // strings
    EXPECT_EQ(pt::get_string(doc, "s", "d"), "text");
    // The keys cover each other JSON kind in the document plus one that is absent; numbers are not
    // turned into text.
    for (const char* key : {"i", "r", "t", "n", "o", "a", "missing"}) {
        EXPECT_EQ(pt::get_string(doc, key, "d"), "d") << key;
    }
    // whole numbers: reals truncate and clamp; non-numbers read as the fallback
    EXPECT_EQ(pt::get_int(doc, "i", -1), 190);
    EXPECT_EQ(pt::get_int(doc, "r", -1), 190);
    EXPECT_EQ(pt::get_int(doc, "neg", -1), -3);
    EXPECT_EQ(pt::get_int(doc, "big", -1), std::numeric_limits<int>::max());
    // 18446744073709551615 is 2^64 - 1. Cut down to its low 32 bits it would read as -1, the same
    // as the fallback, so the expected maximum shows that the value is compared before it is
    // narrowed.
    EXPECT_EQ(pt::get_int(doc, "huge", -1), std::numeric_limits<int>::max());
    EXPECT_EQ(pt::get_int<std::int64_t>(doc, "huge"), std::numeric_limits<std::int64_t>::max());
    for (const char* key : {"s", "t", "n", "o", "a", "missing"}) {
        EXPECT_EQ(pt::get_int(doc, key, -1), -1) << key;
    }
    // reals
    EXPECT_DOUBLE_EQ(pt::get_real(doc, "r", -1.0), 190.75);
    EXPECT_DOUBLE_EQ(pt::get_real(doc, "i", -1.0), 190.0);
    for (const char* key : {"s", "t", "n", "o", "a", "missing"}) {
        EXPECT_DOUBLE_EQ(pt::get_real(doc, key, -1.0), -1.0) << key;
    }
    // booleans are not numbers
    EXPECT_TRUE(pt::get_bool(doc, "t", false));
    for (const char* key : {"s", "i", "r", "n", "o", "a", "missing"}) {
        EXPECT_TRUE(pt::get_bool(doc, key, true)) << key;
    }
    // containers
    EXPECT_EQ(pt::get_object(doc, "o"), Json::parse(R"({"k":1})"));
    EXPECT_EQ(pt::get_array(doc, "a"), Json::parse("[1,2]"));
    // A container of the wrong kind reads as an empty one of the kind asked for, so callers can
    // loop over the result without a check.
    EXPECT_TRUE(pt::get_object(doc, "a").is_object() && pt::get_object(doc, "a").empty());
    EXPECT_TRUE(pt::get_array(doc, "o").is_array() && pt::get_array(doc, "o").empty());
    // a container that is not an object has no members
    const Json list = Json::parse(R"([{"s":"x"}])");
    EXPECT_EQ(pt::get_string(list, "s", "d"), "d");
    EXPECT_EQ(pt::find_member(list, "s"), nullptr);
    // as_int looks at the value it is handed and takes no key. Here that value is an object, so
    // the fallback 5 comes back.
    EXPECT_EQ(pt::as_int(list[0], 5), 5);
}

}  // namespace
