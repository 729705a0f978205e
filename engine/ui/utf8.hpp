#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pt::utf8 {

// Decodes the code point starting at byte `i` and moves `i` past it. A malformed or cut
// sequence yields U+FFFD and skips one byte, so decoding always advances.
char32_t next(std::string_view s, std::size_t& i);
void append(std::string& out, char32_t cp);
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);

// Counting, cutting and carets all work in code points, never in bytes.
std::size_t length(std::string_view s);
// Byte offset of code point `index` (the end of the text when past it).
std::size_t byte_offset(std::string_view s, std::size_t index);
// The first `count` code points.
std::string_view left(std::string_view s, std::size_t count);
std::string substr(std::string_view s, std::size_t first, std::size_t count);
// Removes `count` code points starting at code point `first`.
std::string erase(std::string_view s, std::size_t first, std::size_t count);
std::string insert(std::string_view s, std::size_t at, std::string_view text);

}  // namespace pt::utf8
