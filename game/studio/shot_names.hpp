#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace pt {

// Where a picture of the stage is exported and under which name.
class ShotNames {
public:
    static constexpr const char* SHOT_FOLDER = "PipaTavi";

    // "PipaTavi_YYYY-MM-DD_hh-mm-ss.png" of a local date and time.
    static std::string name(const std::tm& local);
    // The name, or with "_2", "_3", ... before ".png" while `taken` says a name is used;
    // a second export within the same second never replaces the first.
    static std::string free_name(const std::string& name,
                                 const std::function<bool(const std::string&)>& taken);
    // The export folder under a base folder: base/PipaTavi, made when missing; the base
    // itself when it cannot be made.
    static std::filesystem::path shot_dir(
        const std::filesystem::path& base,
        const std::function<bool(const std::filesystem::path&)>& make_folders);
};

}  // namespace pt
