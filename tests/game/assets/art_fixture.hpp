#pragma once

// Small art folders built by the tests: layer files, banks and tables in a temporary folder.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <webp/encode.h>

#include "engine/render/image.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/json.hpp"
#include "game/assets/asset_cache.hpp"

namespace pt::testing {

using Bytes = std::vector<std::uint8_t>;

inline void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void write_file(const std::filesystem::path& file, const Bytes& bytes) {
    write_file(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A w x h picture whose pixels are all `colour`; the size tells pictures apart.
inline Image solid(int w, int h, Rgba8 colour = {255, 255, 255, 255}) {
    Image image = Image::blank(w, h);
    image.fill(colour);
    return image;
}

inline Bytes png_of(int w, int h) {
    return encode_png(solid(w, h));
}

inline Bytes webp_of(int w, int h) {
    const Image image = solid(w, h, {10, 20, 30, 255});
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(image.data(), w, h, w * 4, &out);
    Bytes bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

// Lays out a bank: 8-byte little-endian index length, the index, the blobs in insertion order.
class BankBuilder {
public:
    // An entry whose "o" and "l" point at `blob`, plus optional extra keys ("f", "c").
    BankBuilder& add(const std::string& path, const Bytes& blob, Json extra = Json::object()) {
        Json entry = std::move(extra);
        entry["o"] = _blobs.size();
        entry["l"] = blob.size();
        _index[path] = std::move(entry);
        _blobs.insert(_blobs.end(), blob.begin(), blob.end());
        return *this;
    }
    // An entry written exactly as given.
    BankBuilder& raw(const std::string& path, Json entry) {
        _index[path] = std::move(entry);
        return *this;
    }
    // Bytes appended to the blob area without an entry.
    BankBuilder& padding(const Bytes& bytes) {
        _blobs.insert(_blobs.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::size_t blob_bytes() const { return _blobs.size(); }

    // `index_padding` blanks after the index text are part of the index length.
    std::string bytes(std::size_t index_padding = 0) const {
        std::string index = _index.dump() + std::string(index_padding, ' ');
        return frame(index) + std::string(_blobs.begin(), _blobs.end());
    }

    void write(const std::filesystem::path& file, std::size_t index_padding = 0) const {
        write_file(file, bytes(index_padding));
    }

    static std::string length_field(std::uint64_t length) {
        std::string out(8, '\0');
        for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((length >> (8 * i)) & 0xff);
        return out;
    }
    static std::string frame(const std::string& index) {
        return length_field(index.size()) + index;
    }

private:
    Json _index = Json::object();
    Bytes _blobs;
};

// Makes `cache` the current art cache for one scope.
class ScopedAssetCache {
public:
    explicit ScopedAssetCache(AssetCache& cache) : _before(AssetCache::instance()) {
        AssetCache::set_instance(&cache);
    }
    ~ScopedAssetCache() { AssetCache::set_instance(_before); }
    ScopedAssetCache(const ScopedAssetCache&) = delete;
    ScopedAssetCache& operator=(const ScopedAssetCache&) = delete;

private:
    AssetCache* _before;
};

}  // namespace pt::testing
