#pragma once

#include <filesystem>
#include <vector>

namespace soundgen {

// 16-bit PCM WAV at 44.1 kHz from interleaved samples in -1..1; false when it cannot be written.
bool write_wav(const std::filesystem::path& file, const std::vector<float>& interleaved,
               int channels);

}  // namespace soundgen
