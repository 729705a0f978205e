/*
 * Generates a small sine-tone WAV file, header and samples, for tests that need real audio to
 * load.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace pt::testing {

// Writes a mono 16-bit PCM WAV of a quiet sine tone, long enough to tell playing from done.
inline void write_wav(const std::filesystem::path& path, double seconds, int rate = 22050,
                      double hz = 440.0) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>(2000.0 * std::sin(i * 2.0 * M_PI * hz / rate));
    }
    // One channel of two bytes per frame: 2 seconds at 44100 Hz give 88200 frames and 176400
    // bytes.
    const std::uint32_t data_bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field: the header takes 44 bytes, less those 8
    // makes 36.
    u32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, two for each mono frame: 44100 at the default rate.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), data_bytes);
}

}  // namespace pt::testing
