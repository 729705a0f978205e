/*
 * Makes the file name and folder for an exported picture without touching the disk itself: the
 * caller passes in the functions that test a name and create a folder.
 */
#include "game/studio/shot_names.hpp"

#include <cstdio>

namespace pt {

std::string ShotNames::name(const std::tm& t) {
    char buf[64];
    // Zero-padded fields, largest unit first, make the names sort by time for four-digit years.
    std::snprintf(buf, sizeof buf, "PipaTavi_%04d-%02d-%02d_%02d-%02d-%02d.png", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::string ShotNames::free_name(const std::string& name,
                                 const std::function<bool(const std::string&)>& taken) {
    if (!taken(name)) return name;
    // The number goes before the extension: if "a.png" and "a_2.png" are taken, the result is
    // "a_3.png". A name without ".png" gains it once it is numbered.
    const std::string stem = name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
    for (int n = 2; n < 10000; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + ".png";
        if (!taken(candidate)) return candidate;
    }
    return stem + "_10000.png";
}

std::filesystem::path ShotNames::shot_dir(
    const std::filesystem::path& base,
    const std::function<bool(const std::filesystem::path&)>& make_folders) {
    const std::filesystem::path dir = base / SHOT_FOLDER;
    return make_folders(dir) ? dir : base;
}

}  // namespace pt
