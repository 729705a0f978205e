/*
 * Covers the replaceable clock and the replaceable random generator. Both hand out a current
 * instance, and a scope object swaps in another one and puts the former back when it is destroyed.
 * Code that asks for the current instance at each use can therefore be run with fixed time and
 * repeatable numbers.
 */
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

TEST(TimeSource, FakeIsInstalledForAScopeAndMovesOnlyWhenTold) {
    pt::TimeSource& system = pt::TimeSource::current();
    EXPECT_GT(system.unix_seconds(), 1'600'000'000);
    EXPECT_GE(system.ticks_msec(), 0);

    pt::FakeTimeSource fake(1'700'000'000, 250);
    {
        pt::ScopedTimeSource scope(fake);
        EXPECT_EQ(&pt::TimeSource::current(), &fake);
        EXPECT_EQ(pt::TimeSource::current().unix_seconds(), 1'700'000'000);
        fake.advance_msec(700);
        EXPECT_EQ(pt::TimeSource::current().ticks_msec(), 950);
        // Only 700 ms have passed since the start. The 250 the tick count began with does not
        // count towards the first second.
        EXPECT_EQ(pt::TimeSource::current().unix_seconds(), 1'700'000'000);
        fake.advance_msec(300);  // 1000 ms since the fake began: one second of wall time
        EXPECT_EQ(pt::TimeSource::current().unix_seconds(), 1'700'000'001);
        fake.advance_msec(2500);
        // 1000 + 2500 = 3500 ms in total, and whole seconds are counted, so the clock shows 3 and
        // not 4.
        EXPECT_EQ(pt::TimeSource::current().unix_seconds(), 1'700'000'003);
    }
    EXPECT_EQ(&pt::TimeSource::current(), &system);
}

TEST(RandomSource, SeedGivesTheSameNumbersAndHelpersStayInRange) {
    pt::SeededRandom a(42);
    pt::SeededRandom b(42);
    pt::SeededRandom c(43);
    std::vector<std::uint64_t> from_a, from_b, from_c;
    for (int i = 0; i < 8; ++i) {
        from_a.push_back(a.next_u64());
        from_b.push_back(b.next_u64());
        from_c.push_back(c.next_u64());
    }
    EXPECT_EQ(from_a, from_b);
    EXPECT_NE(from_a, from_c);
    // Eight numbers have been drawn by now; reseeding must go back to the first of them.
    a.reseed(42);
    EXPECT_EQ(a.next_u64(), from_a[0]);

    std::array<int, 10> seen{};
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t id = a.below(100000);
        ASSERT_LT(id, 100000u);
        const std::int64_t die = a.range(-3, 6);
        ASSERT_GE(die, -3);
        ASSERT_LE(die, 6);
        // Both ends of range are included, giving ten values, and adding 3 maps -3..6 to the
        // indices 0..9. The ASSERT lines above stop the test before a bad value could index
        // outside the array.
        ++seen[static_cast<size_t>(die + 3)];
        const double u = a.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // An even spread gives about 1000 per face. The seed is fixed, so the counts are the same on
    // each run.
    for (int count : seen) EXPECT_GT(count, 800);  // each of the ten faces comes up
    EXPECT_EQ(a.below(0), 0u);
    EXPECT_EQ(a.below(1), 0u);
    EXPECT_EQ(a.range(5, 5), 5);
    // With the bounds reversed the first one is returned.
    EXPECT_EQ(a.range(5, 4), 5);
    // The number of values here is 2^64, which wraps to 0 in 64 bits.
    a.range(INT64_MIN, INT64_MAX);  // the full span must not divide by zero

    pt::SeededRandom fixed(7);
    {
        pt::ScopedRandomSource scope(fixed);
        EXPECT_EQ(&pt::RandomSource::current(), &fixed);
    }
    EXPECT_NE(&pt::RandomSource::current(), &fixed);
}

}  // namespace
