#include "game/assets/asset_cache.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "game/assets/json_members.hpp"

namespace pt {

namespace {

AssetCache* g_instance = nullptr;

constexpr std::size_t MIN_BLOB_BYTES = 12;

bool starts_with_riff(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 'R' && bytes[1] == 'I' && bytes[2] == 'F' &&
           bytes[3] == 'F';
}

std::optional<RectI> four_numbers(const Json& value) {
    if (!value.is_array() || value.size() != 4) return std::nullopt;
    for (const Json& n : value) {
        if (!n.is_number()) return std::nullopt;
    }
    return RectI{as_int<int>(value[0]), as_int<int>(value[1]), as_int<int>(value[2]),
                 as_int<int>(value[3])};
}

}  // namespace

std::optional<Image> decode_art_blob(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < MIN_BLOB_BYTES) return std::nullopt;
    // The signature picks the decoder; anything that is not WebP must be PNG.
    const ImageFormat wanted = starts_with_riff(bytes) ? ImageFormat::WebP : ImageFormat::Png;
    if (sniff_image_format(bytes) != wanted) return std::nullopt;
    DecodeResult result = decode_image(bytes);
    if (!result.ok() || result.image.empty()) return std::nullopt;
    return std::move(result.image);
}

AssetCache::AssetCache(std::filesystem::path data_root, TextureLoader* loader)
    : _data_root(std::move(data_root)), _loader(loader) {
    load_bank_header();
    _load_crop_table();
}

AssetCache* AssetCache::instance() {
    return g_instance;
}
void AssetCache::set_instance(AssetCache* cache) {
    g_instance = cache;
}

std::optional<std::filesystem::path> AssetCache::_data_file(std::string_view path) const {
    const std::string_view relative = data_relative(path);
    if (!PathGuard::is_safe_relative(relative)) return std::nullopt;
    return _data_root / std::filesystem::path(relative);
}

// ---- thumbnail bank ----

bool AssetCache::load_bank_header() {
    if (_thumb_bank.loaded()) return true;
    switch (_thumb_bank.load(_data_root / BANK_PATH)) {
        case ArtBank::LoadResult::Loaded:
            return true;
        case ArtBank::LoadResult::Missing:
            if (!_warned_thumbs_missing) {
                _warned_thumbs_missing = true;
                Log::warning(
                    "AssetCache: thumbs.bank missing - grid falls back to full-res textures.");
            }
            return false;
        case ArtBank::LoadResult::Unreadable:
            Log::warning("AssetCache: thumbs.bank header unreadable.");
            return false;
    }
    return false;
}

bool AssetCache::has_entry(std::string_view path) const {
    return _thumb_bank.holds(path);
}

RectI AssetCache::used_rect(std::string_view path) const {
    const ArtBank::Entry* entry = _thumb_bank.find(path);
    return entry ? entry->used : RectI{};
}

CanvasSize AssetCache::canvas_size(std::string_view path) const {
    const ArtBank::Entry* entry = _thumb_bank.find(path);
    return entry ? entry->canvas : CanvasSize{};
}

namespace {

std::optional<Image> decode_entry(const ArtBank& bank, std::string_view path) {
    const ArtBank::Entry* entry = bank.find(path);
    if (!entry) return std::nullopt;
    const auto bytes = bank.read_blob(*entry);
    if (!bytes) return std::nullopt;
    return decode_art_blob(*bytes);
}

// Through the cache; a failure caches nothing, so a later call tries again.
TextureRef fetch_cached(const ArtBank& bank, TextureLru& cache, std::string_view path) {
    // One cache entry per file, whichever form the path came in.
    const std::string_view key = data_relative(path);
    if (TextureRef cached = cache.get(key)) return cached;
    std::optional<Image> image = decode_entry(bank, key);
    if (!image) return nullptr;
    TextureRef texture = Texture::create(std::move(*image));
    cache.put(key, texture);
    return texture;
}

}  // namespace

std::optional<Image> AssetCache::thumb_image(std::string_view path) const {
    return decode_entry(_thumb_bank, path);
}

TextureRef AssetCache::thumb_texture(std::string_view path) {
    return fetch_cached(_thumb_bank, _thumbs, path);
}

// ---- warm-up ----

int AssetCache::warm_begin() {
    if (!load_bank_header()) return 0;
    _warm_keys = _thumb_bank.keys();
    _warm_position = 0;
    return static_cast<int>(std::min<std::size_t>(_warm_keys.size(), INT32_MAX));
}

int AssetCache::warm_step(int count) {
    int tried = 0;
    while (tried < count && _warm_position < _warm_keys.size() && _thumbs.size() < LRU_MAX) {
        thumb_texture(_warm_keys[_warm_position]);
        ++_warm_position;
        ++tried;
    }
    if (_thumbs.size() >= LRU_MAX) _warm_position = _warm_keys.size();
    return tried;
}

// ---- sprite bank and full-size art ----

bool AssetCache::_load_sprite_header() {
    if (_sprite_bank.loaded()) return true;
    if (_sprite_bank_failed) return false;
    // Either failure is final for the run: the bank is not opened again.
    switch (_sprite_bank.load(_data_root / SPRITE_BANK_PATH)) {
        case ArtBank::LoadResult::Loaded:
            return true;
        case ArtBank::LoadResult::Missing:
            break;
        case ArtBank::LoadResult::Unreadable:
            Log::warning("AssetCache: sprites.bank header unreadable.");
            break;
    }
    _sprite_bank_failed = true;
    return false;
}

TextureRef AssetCache::sprite_texture(std::string_view path) {
    if (!_load_sprite_header()) return nullptr;
    return fetch_cached(_sprite_bank, _sprites, path);
}

bool AssetCache::_loose_exists(std::string_view path) const {
    if (_loader) return _loader->exists(std::string(data_relative(path)));
    const auto file = _data_file(path);
    return file && Files::is_file(*file);
}

TextureRef AssetCache::_load_loose(std::string_view path) const {
    if (_loader) {
        const std::string relative(data_relative(path));
        return _loader->exists(relative) ? _loader->load_now(relative) : nullptr;
    }
    const auto file = _data_file(path);
    if (!file || !Files::is_file(*file)) return nullptr;
    DecodeResult result = decode_image_file(*file);
    if (!result.ok() || result.image.empty()) return nullptr;
    return Texture::create(std::move(result.image));
}

bool AssetCache::art_exists(std::string_view path) {
    const auto banked = [&] { return _load_sprite_header() && _sprite_bank.holds(path); };
    return force_sprite_bank ? banked() || _loose_exists(path) : _loose_exists(path) || banked();
}

TextureRef AssetCache::load_art(std::string_view path) {
    // Whichever source comes first, the other is the fallback; neither is tried twice.
    if (!force_sprite_bank) {
        if (TextureRef loose = _load_loose(path)) return loose;
        return sprite_texture(path);
    }
    if (TextureRef banked = sprite_texture(path)) return banked;
    return _load_loose(path);
}

// ---- crop table ----

void AssetCache::_load_crop_table() {
    const auto file = _data_file(RECTS_PATH);
    if (!file) return;
    const std::optional<std::string> text = Files::read(*file);
    if (!text) return;
    StringMap<std::optional<RectI>> table;
    const bool ok = read_json_members(*text, [&](std::string&& key, Json&& value) {
        table.insert_or_assign(std::string(data_relative(key)), four_numbers(value));
    });
    // A table that is not a whole JSON object counts as no table.
    if (ok) _crop_table = std::move(table);
}

bool AssetCache::knows(std::string_view path) const {
    return _crop_table.find(data_relative(path)) != _crop_table.end();
}

RectI AssetCache::crop_rect(std::string_view path) const {
    const auto it = _crop_table.find(data_relative(path));
    if (it == _crop_table.end() || !it->second) return RectI{};
    return *it->second;
}

RectI AssetCache::file_rect(std::string_view path) const {
    const RectI crop = crop_rect(path);
    if (crop.w <= 0 || crop.h <= 0) return RectI{};
    // Grown in 64 bits so rectangles near int's limits cannot overflow.
    const auto clamp = [](long long v, long long lo, long long hi) {
        return static_cast<int>(std::clamp(v, lo, hi));
    };
    const long long x0 = static_cast<long long>(crop.x) - 2;
    const long long y0 = static_cast<long long>(crop.y) - 2;
    const long long x1 = static_cast<long long>(crop.x) + crop.w + 2;
    const long long y1 = static_cast<long long>(crop.y) + crop.h + 2;
    const int left = clamp(x0, 0, ART_CANVAS.w);
    const int top = clamp(y0, 0, ART_CANVAS.h);
    const int right = clamp(x1, 0, ART_CANVAS.w);
    const int bottom = clamp(y1, 0, ART_CANVAS.h);
    if (right <= left || bottom <= top) return RectI{};
    return RectI{left, top, right - left, bottom - top};
}

bool AssetCache::precropped(const TextureRef& texture, std::string_view path) const {
    if (!texture) return false;
    const RectI rect = file_rect(path);
    return rect.w > 0 && texture->width() == rect.w && texture->height() == rect.h;
}

// ---- low memory ----

void AssetCache::on_low_memory() {
    _thumbs.clear();
    _sprites.clear();
    if (_figure_cache_hook) _figure_cache_hook();
}

}  // namespace pt
