// uiart: draws the interface pictures of the data folder (logos, banners, backgrounds, cards,
// icons, bubbles, glyphs, colour art).
//   uiart --out DATA_ROOT [--jobs N] [--font FONT_FILE]
//   uiart --ui-sheet OUT.png [--data DATA_ROOT] [--font FONT_FILE]
#include <iostream>
#include <string>

#include "tools/uiart/picture.hpp"

int main(int argc, char** argv) {
    uiart::Fonts fonts;
    fonts.logo = UIART_LOGO_FONT;
    std::filesystem::path out, data = "data", sheet_png;
    int jobs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "uiart: " << a << " needs a value\n";
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--out")
            out = v;
        else if (a == "--jobs")
            jobs = std::stoi(v);
        else if (a == "--font")
            fonts.logo = v;
        else if (a == "--ui-sheet")
            sheet_png = v;
        else if (a == "--data")
            data = v;
        else {
            std::cerr << "uiart: unknown option " << a << "\n";
            return 2;
        }
    }
    if (!sheet_png.empty()) return uiart::sheet(data, sheet_png, fonts);
    if (out.empty()) {
        std::cerr << "usage: uiart --out DATA_ROOT [--jobs N] [--font FONT_FILE]\n"
                     "       uiart --ui-sheet OUT.png [--data DATA_ROOT] [--font FONT_FILE]\n";
        return 2;
    }
    return uiart::generate(out, fonts, jobs);
}
