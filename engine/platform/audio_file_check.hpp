#pragma once

#include <filesystem>
#include <string>

namespace pt {

// What is wrong with a sound file before the mixer sees it: "" when nothing is known to be
// wrong, else a short reason. The mixer opens a WAV whose data is cut short and plays what is
// there, and opens a cut Ogg stream to stop early, so those are caught here by their framing:
// a WAV's chunks must fit in the file, and an Ogg stream must end in a whole page marked as
// its last.
std::string audio_file_problem(const std::filesystem::path& file);

}  // namespace pt
