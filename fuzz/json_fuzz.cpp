// parse_json and the one writer: whatever parses writes back to text that parses to the same
// document, in both styles, and the depth limit matches the written document's nesting. The
// limit counts the text's brackets, so on the input itself it may only be deeper: a repeated
// key keeps its last value, and a deeper one before it still counts.
#include "engine/resources/json.hpp"
#include "fuzz/fuzz_support.hpp"

#include <algorithm>

namespace {

int depth_of(const pt::Json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    for (const pt::Json& element : value) deepest = std::max(deepest, depth_of(element));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pt;
    const std::string_view text = fuzz::as_text(data, size);
    const std::optional<Json> parsed = parse_json(text);
    if (!parsed) return 0;

    const int depth = depth_of(*parsed);
    FUZZ_CHECK(depth <= JSON_MAX_DEPTH);
    if (depth > 0) FUZZ_CHECK(!parse_json(text, depth - 1).has_value());

    for (JsonStyle style : {JsonStyle::Compact, JsonStyle::Tabs}) {
        const std::string written = write_json(*parsed, style);
        const std::optional<Json> back = parse_json(written, depth);
        FUZZ_CHECK(back.has_value());
        if (depth > 0) FUZZ_CHECK(!parse_json(written, depth - 1).has_value());
        FUZZ_CHECK(fuzz::same_content(*back, *parsed));
        // The writer's form is fixed: writing what it wrote changes nothing.
        FUZZ_CHECK(write_json(*back, style) == written);
    }
    return 0;
}
