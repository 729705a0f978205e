/*
 * Checks the JSON reader and writer against each other and against exact text. Most tests parse a
 * document, write it again and compare the result. Together they fix key order, the difference
 * between integers and reals, exact real values, the nesting limit and the treatment of bad text.
 * Parsing reports failure through an empty result, so tests assert success before they look
 * inside.
 */
#include "engine/resources/json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using pt::Json;
using pt::JsonStyle;
using pt::parse_json;
using pt::write_json;

TEST(Json, ReadingKeepsFileOrderAndWritingSortsByCodePoint) {
    const auto doc = parse_json(
        R"({"zeta":1,"Alpha":[],"é":{"b":true,"a":null},"alpha":[1,{"y":"x","x":{}}],"Z":"q"})");
    ASSERT_TRUE(doc);
    std::vector<std::string> order;
    // Iteration shows the order in which the reader stored the keys, before any writer can sort
    // them.
    for (const auto& [key, value] : doc->items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"zeta", "Alpha", "é", "alpha", "Z"}));

    // Upper case sorts before lower case, and the two-byte "é" after every ASCII key.
    EXPECT_EQ(
        write_json(*doc),
        R"({"Alpha":[],"Z":"q","alpha":[1,{"x":{},"y":"x"}],"zeta":1,"é":{"a":null,"b":true}})");
    // Empty arrays and objects stay on one line as [] and {}, and the output has no final newline.
    EXPECT_EQ(write_json(*doc, JsonStyle::Tabs),
              "{\n"
              "\t\"Alpha\": [],\n"
              "\t\"Z\": \"q\",\n"
              "\t\"alpha\": [\n"
              "\t\t1,\n"
              "\t\t{\n"
              "\t\t\t\"x\": {},\n"
              "\t\t\t\"y\": \"x\"\n"
              "\t\t}\n"
              "\t],\n"
              "\t\"zeta\": 1,\n"
              "\t\"é\": {\n"
              "\t\t\"a\": null,\n"
              "\t\t\"b\": true\n"
              "\t}\n"
              "}");
    // The in-order style keeps the document's own order at every level.
    EXPECT_EQ(
        write_json(*doc, JsonStyle::CompactInOrder),
        R"({"zeta":1,"Alpha":[],"é":{"b":true,"a":null},"alpha":[1,{"y":"x","x":{}}],"Z":"q"})");
}

TEST(Json, NumbersKeepTheirKindAndExactValueThroughARoundTrip) {
    struct Case {
        const char* text;
        bool integer;
    };
    // Each text is already in the form the writer produces, because the output must match it
    // exactly. 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass
    // through one. The last two are the lowest signed and the highest unsigned 64-bit values.
    const Case cases[] = {
        {"4", true},
        {"4.0", false},
        {"-4", true},
        {"-4.0", false},
        {"0.0", false},
        {"-0.0", false},
        {"190.0", false},
        {"0.1", false},
        {"0.9", false},
        {"0.899999976158142", false},
        {"4.99999952316284", false},
        {"-0.00000143051147", false},
        {"1.5e-08", false},
        {"123456789.125", false},
        {"100000000000000000000.0", false},
        {"1e+21", false},
        {"1.7976931348623157e+308", false},
        {"5e-324", false},
        {"9007199254740993", true},
        {"-9223372036854775808", true},
        {"18446744073709551615", true},
    };
    for (const Case& c : cases) {
        const auto doc = parse_json(std::string("[") + c.text + "]");
        ASSERT_TRUE(doc) << c.text;
        EXPECT_EQ((*doc)[0].is_number_integer(), c.integer) << c.text;
        EXPECT_EQ(write_json(*doc), std::string("[") + c.text + "]");
    }
}

TEST(Json, EveryFiniteRealReadsBackToTheSameBits) {
    std::mt19937_64 bits(20240611);
    int checked = 0;
    while (checked < 20000) {
        const double value = std::bit_cast<double>(bits());
        // Random bits can form infinities or NaN, which have no JSON number. They are skipped
        // without being counted, so 20000 finite values are still checked.
        if (!std::isfinite(value)) continue;
        ++checked;
        const std::string text = pt::format_real(value);
        const auto doc = parse_json(text);
        ASSERT_TRUE(doc) << text;
        // Whole values must be written so that they read back as reals, as "4.0" does and "4"
        // would not.
        ASSERT_TRUE(doc->is_number_float()) << text;
        // Bits are compared because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(doc->get<double>()),
                  std::bit_cast<std::uint64_t>(value))
            << text;
    }
    // A real built in code (float storage widened) is written in full.
    EXPECT_EQ(pt::format_real(static_cast<double>(0.9f)), "0.8999999761581421");
    // Neither value has a JSON form, so both are written as null.
    EXPECT_EQ(write_json(Json::array({std::nan(""), INFINITY})), "[null,null]");
}

TEST(Json, RejectsBrokenAndOverDeepDocumentsWithoutCrashing) {
    const std::string deep_open(10000, '[');
    const std::string deep = deep_open + std::string(10000, ']');
    // Gives balanced brackets, so only the depth can be at fault: nested(3) is "[[[]]]".
    auto nested = [](int levels) {
        return std::string(static_cast<size_t>(levels), '[') +
               std::string(static_cast<size_t>(levels), ']');
    };
    // Entries with a zero byte pass their length explicitly, since the string would otherwise end
    // at the zero: 7 bytes of object, the zero and "junk" make 12.
    const std::string rejected[] = {
        "",
        "{",
        R"({"a":)",
        R"({"a":1,})",
        "[1,2",
        "[1] // note",
        R"(["\u12"])",
        "\"\xff\"",          // not UTF-8
        "\"\xc3\"",          // truncated sequence
        "\"\xed\xa0\x80\"",  // encoded surrogate
        "[1] [2]",
        "nul",
        deep_open,
        deep,
        nested(pt::JSON_MAX_DEPTH + 1),
        std::string(100000, '{'),
        // A zero byte anywhere, even after a complete value, spoils the input.
        std::string("{\"a\":1}\0junk", 12),
        std::string("{\"a\":1}\0", 8),
        std::string("[\"a\0b\"]", 7),
        std::string("\0", 1),
        R"({"a":1} x)",
    };
    for (const std::string& text : rejected) {
        // The label is cut to 40 characters because some inputs are up to 100000 long.
        EXPECT_FALSE(parse_json(text)) << text.substr(0, 40);
    }
    // The limit is inclusive: exactly JSON_MAX_DEPTH levels are accepted, and one more is refused
    // above.
    EXPECT_TRUE(parse_json(nested(pt::JSON_MAX_DEPTH)));
    // The limit counts the text's nesting: a repeated key keeps its last value, and a deeper
    // one before it still counts.
    EXPECT_FALSE(parse_json(R"({"a":[[1]],"a":2})", 2));
    // The object and the two arrays make three levels, so a limit of 2 refuses the text and 3
    // accepts it, although the value that remains is just 2.
    EXPECT_EQ(parse_json(R"({"a":[[1]],"a":2})", 3), Json::parse(R"({"a":2})"));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(parse_json("[\"" + deep_open + "\\\"{{{\"]"));
    EXPECT_TRUE(parse_json("null"));
    EXPECT_TRUE(parse_json(" \"é\" "));
    EXPECT_EQ(parse_json("{\"a\":[1,2.5,\"\\u0000\"]} \t\r\n"),
              Json::parse(R"({"a":[1,2.5,"\u0000"]})"))
        << "an escaped zero inside a string is text";
}

TEST(Json, StringsAreEscapedAndBadUtf8BecomesAReplacementCharacter) {
    Json doc = Json::array();
    // The quote, backslash, newline, tab and control byte 1 are escaped, while the slash and byte
    // 0x7f are written as they are.
    doc.push_back(std::string("q\"b\\n\n\t\x01/\x7f"));
    // The pair c3 a9 is a valid "é" and is kept. The byte ff never occurs in UTF-8, and c3 before
    // a space lacks its second byte, so each becomes its own replacement character, ef bf bd.
    doc.push_back(std::string("ok \xc3\xa9 bad \xff\xc3 end"));
    EXPECT_EQ(write_json(doc),
              "[\"q\\\"b\\\\n\\n\\t\\u0001/\x7f\",\"ok \xc3\xa9 bad \xef\xbf\xbd\xef\xbf\xbd "
              "end\"]");
    const auto back = parse_json(write_json(doc));
    ASSERT_TRUE(back);
    // Only the first string can be compared with its source, because the second was changed by the
    // replacements.
    EXPECT_EQ((*back)[0], doc[0]);
}

}  // namespace
