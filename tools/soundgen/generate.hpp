#pragma once

#include <filesystem>
#include <string>

namespace soundgen {

// Writes <out>/sound/: the four loops as Ogg (rendered side by side as WAV into `work`, then
// encoded by `sox` in its repeatable mode, so two runs give the same bytes) and the three
// button sounds as WAV. The folder is emptied first. 0 on success.
int generate(const std::filesystem::path& out, const std::filesystem::path& work,
             const std::string& sox = "sox");

}  // namespace soundgen
