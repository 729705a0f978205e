// artgen: makes the packaged art, records, crop table, tags and banks of the data folder.
//   artgen --content DIR --out DATA_ROOT [--small] [--jobs N]
//   artgen --preview [RECORD.json] OUT.png [--data DATA_ROOT]
//   artgen --sheet FAMILY [--worn] OUT.png [--data DATA_ROOT]
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/artgen/generator.hpp"

// Flags may come in any order, since the loop only gathers them and the mode is picked afterwards.
// A sheet family wins over --preview, and --preview over generating, so options of the modes not
// chosen are read and ignored. Wrong usage returns 2; otherwise the chosen mode's result is the
// exit code.
int main(int argc, char** argv) {
    artgen::Options opt;
    bool preview = false, worn = false;
    std::string sheet_family;
    std::filesystem::path data = "data";
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures the loop index by reference, so taking a value also moves the loop past it. The
        // value is taken as it stands, even when it starts with dashes.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "artgen: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--content")
            opt.content = next();
        else if (a == "--out")
            opt.out = next();
        else if (a == "--small")
            opt.small = true;
        else if (a == "--jobs")
            opt.jobs = std::stoi(next());
        else if (a == "--preview")
            preview = true;
        else if (a == "--sheet")
            sheet_family = next();
        else if (a == "--worn")
            worn = true;
        else if (a == "--data")
            data = next();
        else
            rest.push_back(a);
    }
    if (!sheet_family.empty()) {
        if (rest.size() != 1) {
            std::cerr << "usage: artgen --sheet FAMILY [--worn] OUT.png [--data DATA_ROOT]\n";
            return 2;
        }
        return worn ? artgen::worn_sheet(data, sheet_family, rest[0])
                    : artgen::sheet(data, sheet_family, rest[0]);
    }
    if (preview) {
        if (rest.empty() || rest.size() > 2) {
            std::cerr << "usage: artgen --preview [RECORD.json] OUT.png [--data DATA_ROOT]\n";
            return 2;
        }
        // With two names left over the first is the record and the last the output; with one, the
        // record path is empty and that name is the output.
        const std::filesystem::path record = rest.size() == 2 ? rest[0] : "";
        return artgen::preview(data, record, rest.back());
    }
    // An unknown flag lands in the leftovers, so a misspelt one stops here instead of being
    // ignored.
    if (opt.content.empty() || opt.out.empty() || !rest.empty()) {
        std::cerr << "usage: artgen --content DIR --out DATA_ROOT [--small] [--jobs N]\n";
        return 2;
    }
    return artgen::generate(opt);
}
