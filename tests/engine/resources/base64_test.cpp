#include "engine/resources/base64.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Base64, EncodesBothAlphabets) {
    struct Case {
        std::string bytes;
        const char* standard;
        const char* url_safe;
    };
    const Case cases[] = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg==", "Zm9vYg"},
        {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf\x00", 4), "+/+/AA==", "-_-_AA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pt::base64_encode(c.bytes), c.standard);
        EXPECT_EQ(pt::base64url_encode(c.bytes), c.url_safe);
        EXPECT_EQ(pt::base64_decode(c.standard), c.bytes) << c.standard;
        EXPECT_EQ(pt::base64url_decode(c.url_safe), c.bytes) << c.url_safe;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(pt::base64_decode(pt::base64_encode(all)), all);
    EXPECT_EQ(pt::base64url_decode(pt::base64url_encode(all)), all);
}

TEST(Base64, DecodingReportsInvalidInput) {
    const char* bad_standard[] = {
        "Zg",        // padding missing
        "Zg=",       // padding short
        "Zg===",     // too much
        "Z===",      // one character of data
        "====",      // padding only
        "Zg==Zg==",  // padding in the middle
        "Zm9v\n",    // line break
        "Zm 9v",     // space
        "-_-_AA==",  // the other alphabet
        "Zh==",      // leftover bits set
        "Zm9=",      // leftover bits set
        "Zm9v.",     // foreign character
    };
    for (const char* text : bad_standard) EXPECT_FALSE(pt::base64_decode(text)) << text;

    const char* bad_url_safe[] = {
        "A",          // length mod 4 is 1
        "Zm9vY",      // length mod 4 is 1
        "Zm9vYmFyZ",  // length mod 4 is 1
        "Zg==",       // padding is not part of this alphabet
        "+/+/AA",     // the other alphabet
        "Zh",         // leftover bits set
        "Zm9v Yg",
    };
    for (const char* text : bad_url_safe) EXPECT_FALSE(pt::base64url_decode(text)) << text;
}

}  // namespace
