/*
 * Splits a filter text at its first semicolon into patterns and a description, then cuts the
 * patterns at commas and spaces.
 */
#include "engine/platform/file_dialog.hpp"

namespace pt {

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace

FileFilter FileFilter::parse(std::string_view text) {
    FileFilter filter;
    const auto semicolon = text.find(';');
    const std::string_view patterns = text.substr(0, semicolon);
    if (semicolon != std::string_view::npos) filter.description = trim(text.substr(semicolon + 1));
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const auto end = patterns.find_first_of(", ", start);
        const std::string_view one =
            trim(patterns.substr(start, end == std::string_view::npos ? end : end - start));
        // The comma and space in "*.png, *.jpg" have an empty piece between them; dropping it
        // leaves two patterns.
        if (!one.empty()) filter.patterns.emplace_back(one);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Without a description the pattern text stands in, so "*.png" is described as "*.png".
    if (filter.description.empty()) filter.description = trim(patterns);
    return filter;
}

}  // namespace pt
