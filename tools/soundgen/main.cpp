// soundgen: synthesises the packaged music loops and button sounds of the data folder.
//   soundgen --out DATA_ROOT --work DIR [--sox PATH]
#include <iostream>
#include <string>

#include "tools/soundgen/generate.hpp"

int main(int argc, char** argv) {
    std::filesystem::path out, work;
    std::string sox = "sox";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--out")
            out = argv[i + 1];
        else if (a == "--work")
            work = argv[i + 1];
        else if (a == "--sox")
            sox = argv[i + 1];
    }
    if (out.empty() || work.empty() || argc % 2 == 0) {
        std::cerr << "usage: soundgen --out DATA_ROOT --work DIR [--sox PATH]\n";
        return 2;
    }
    return soundgen::generate(out, work, sox);
}
