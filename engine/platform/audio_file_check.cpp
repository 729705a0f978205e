#include "engine/platform/audio_file_check.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace pt {

namespace {

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

bool starts_with(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    for (std::size_t i = 0; tag[i]; ++i)
        if (at + i >= b.size() || b[at + i] != static_cast<unsigned char>(tag[i])) return false;
    return true;
}

std::string wav_problem(const std::vector<unsigned char>& b) {
    if (b.size() < 12 || !starts_with(b, 8, "WAVE")) return "not a WAV file";
    bool data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t size = le32(b, at + 4);
        if (at + 8 + size > b.size()) return "cut short";
        data |= starts_with(b, at, "data");
        at += 8 + std::size_t(size) + (size & 1);
    }
    return data ? "" : "cut short";
}

// The last page: its capture pattern, header and segment table give its length, which must
// reach the end of the file exactly, and its header flags must mark the end of the stream.
std::string ogg_problem(const std::vector<unsigned char>& b) {
    if (b.size() < 27) return "cut short";
    // A page is at most 27 + 255 + 255 * 255 bytes long.
    const std::size_t last = b.size() - 27;
    const std::size_t first = last > 65307 ? last - 65307 : 0;
    for (std::size_t at = last + 1; at-- > first;) {
        if (!starts_with(b, at, "OggS")) continue;
        const std::size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) continue;
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) length += b[at + 27 + i];
        if (at + length != b.size()) continue;  // a pattern inside the data, or a cut page
        return (b[at + 5] & 0x04) ? "" : "cut short";
    }
    return "cut short";
}

}  // namespace

std::string audio_file_problem(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "missing";
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.empty()) return "empty";
    if (starts_with(b, 0, "RIFF")) return wav_problem(b);
    if (starts_with(b, 0, "OggS")) return ogg_problem(b);
    return "";
}

}  // namespace pt
