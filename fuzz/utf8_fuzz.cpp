// The text decoder of the interface and the JSON writer's check of UTF-8 against each other and
// against the parser: all three must agree on which bytes are characters.
#include "engine/resources/json.hpp"
#include "engine/ui/utf8.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pt;
    // Bytes the writer escapes are left out, so both sides write every character as itself.
    std::string text(fuzz::as_text(data, size));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') c = 'a';
    }

    const std::u32string decoded = utf8::decode(text);
    const std::string reencoded = utf8::encode(decoded);
    FUZZ_CHECK(write_json(Json(text)) == "\"" + reencoded + "\"");
    FUZZ_CHECK(utf8::length(text) == decoded.size());

    // Valid UTF-8 survives the decoder unchanged, and only valid UTF-8 parses as a JSON string.
    const bool parses = parse_json("\"" + text + "\"").has_value();
    FUZZ_CHECK(parses == (reencoded == text));

    // Cutting by code points agrees with the decoded characters.
    std::size_t previous = 0;
    for (std::size_t i = 0; i <= decoded.size() && i < 64; ++i) {
        const std::size_t offset = utf8::byte_offset(text, i);
        FUZZ_CHECK(offset >= previous && offset <= text.size());
        FUZZ_CHECK(utf8::length(utf8::left(text, i)) == i);
        previous = offset;
    }
    FUZZ_CHECK(utf8::byte_offset(text, decoded.size()) == text.size());
    if (!decoded.empty()) {
        const std::size_t half = decoded.size() / 2;
        FUZZ_CHECK(utf8::decode(utf8::substr(text, half, 1)) == decoded.substr(half, 1));
        // Taking a broken byte out may join its neighbours, so only valid text is cut freely.
        if (parses) {
            FUZZ_CHECK(utf8::decode(utf8::erase(text, half, 1)) ==
                       decoded.substr(0, half) + decoded.substr(half + 1));
        }
    }
    return 0;
}
