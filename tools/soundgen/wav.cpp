/*
 * Converts float samples to 16-bit PCM and writes them behind a 44-byte WAV header, each number
 * low byte first whatever the host's byte order.
 */
#include "tools/soundgen/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/soundgen/dsp.hpp"

namespace soundgen {

bool write_wav(const std::filesystem::path& file, const std::vector<float>& interleaved,
               int channels) {
    std::vector<std::int16_t> pcm(interleaved.size());
    // Clamping before scaling keeps 1.2 at 32767, where the bare product would not fit in 16 bits.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f));
    const auto bytes = std::uint32_t(pcm.size() * 2);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        const unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                    std::uint8_t(v >> 24)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
        out.write(reinterpret_cast<const char*>(b), 2);
    };
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data heading, then
    // the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(RATE);
    u32(std::uint32_t(RATE * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::int16_t v : pcm) u16(std::uint16_t(v));
    return bool(out);
}

}  // namespace soundgen
