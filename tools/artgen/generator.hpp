#pragma once

#include <filesystem>
#include <string>

namespace artgen {

struct Options {
    std::filesystem::path content;  // the content/ folder of the source tree
    std::filesystem::path out;      // the data root to fill
    bool small = false;             // a few records per catalogue list, for fast tests
    int jobs = 0;                   // worker threads; 0 = hardware concurrency
};

// Writes records, layer files, crop table, tags, banks, patterns and textures. Returns 0 on
// success; prints the reason and returns 1 on failure.
int generate(const Options& opt);

// Composes a character record (INTERN_BASE when record is empty) from the generated data
// root into one picture.
int preview(const std::filesystem::path& data_root, const std::filesystem::path& record,
            const std::filesystem::path& out_png);

// Draws every entry of a catalogue list (a piece type) with its record's colours, its number
// beneath, into one contact sheet.
int sheet(const std::filesystem::path& data_root, const std::string& family,
          const std::filesystem::path& out_png);

// Draws every entry of a catalogue list worn by the default character at the customiser's size,
// each cropped to the area where the list's entries change the figure.
int worn_sheet(const std::filesystem::path& data_root, const std::string& family,
               const std::filesystem::path& out_png);

}  // namespace artgen
