/*
 * Gives the content tests their shared access to files: it finds the data and source roots, reads
 * JSON, snapshots a folder and decodes PNGs to RGBA. The two roots come from environment
 * variables, with relative defaults that depend on the working directory. Reading failures come
 * back as values: JSON as something that is not an object, a picture with width 0. Callers must
 * test for these before using the result.
 */
#pragma once

#include <png.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace pt::testing {

inline std::filesystem::path data_root() {
    const char* d = std::getenv("PIPATAVI_DATA_DIR");
    return d ? d : "data";
}

inline std::filesystem::path source_root() {
    const char* d = std::getenv("PIPATAVI_SOURCE_DIR");
    return d ? d : ".";
}

inline nlohmann::ordered_json read_json(const std::filesystem::path& p) {
    std::ifstream in(p);
    if (!in) return nullptr;
    // With exceptions turned off, broken JSON gives a discarded value, which fails is_object()
    // just as the null of a missing file does.
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

inline nlohmann::ordered_json data_json(const std::string& rel) {
    return read_json(data_root() / rel);
}

// Every file under a folder, by relative path, with its bytes.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[std::filesystem::relative(e.path(), root).string()] = {
            std::istreambuf_iterator<char>(in), {}};
    }
    return out;
}

// A decoded PNG file as straight-alpha RGBA; w 0 when the file is missing or not a PNG.
struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // Pixels are row-major with four bytes each: with w 10, at(3, 2) points at byte (2 * 10 + 3) *
    // 4 = 92. x and y must lie inside the picture.
    const uint8_t* at(int x, int y) const { return px.data() + (size_t(y) * w + x) * 4; }
};

inline Rgba decode_png(const std::string& bytes) {
    png_image img;
    // libpng needs the struct zeroed and its version set before the first read call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
    img.format = PNG_FORMAT_RGBA;
    Rgba out;
    out.px.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr)) return {};
    // The size is set only after the whole picture has decoded, so a nonzero w means px is filled.
    out.w = int(img.width);
    out.h = int(img.height);
    return out;
}

inline Rgba read_png(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return decode_png({std::istreambuf_iterator<char>(in), {}});
}

}  // namespace pt::testing
