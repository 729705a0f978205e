/*
 * Serves layer art, thumbnails and crop rectangles from two bank files, loose files and a JSON
 * table. Construction starts one read of the thumbnail index and the crop table; lookups that
 * depend on them go through _await_indexes first, which moves the results into the members once.
 * Thumbnails and banked sprites share one path: find the entry, read its blob, decode it, create a
 * texture and keep it in an LRU. The sprite bank is opened only at its first use, and
 * force_sprite_bank decides whether it or the loose file is asked first.
 */
#include "game/assets/asset_cache.hpp"

#include <algorithm>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/parallel_for.hpp"
#include "engine/core/startup_trace.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "game/assets/json_members.hpp"

namespace pt {

namespace {

// Not owned: nothing here deletes it, so whoever sets it must clear it before the cache is
// destroyed.
AssetCache* g_instance = nullptr;

constexpr std::size_t MIN_BLOB_BYTES = 12;

bool starts_with_riff(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 'R' && bytes[1] == 'I' && bytes[2] == 'F' &&
           bytes[3] == 'F';
}

// Takes exactly four numbers in the order x, y, w, h. A list such as [10, 20, 30], or one holding
// text, gives nothing, and the crop table then keeps the path without a rectangle.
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
    // The content must agree with the decoder chosen above, so a blob in some third format is
    // turned away before any decoding.
    if (sniff_image_format(bytes) != wanted) return std::nullopt;
    DecodeResult result = decode_image(bytes);
    if (!result.ok() || result.image.empty()) return std::nullopt;
    return std::move(result.image);
}

AssetCache::AssetCache(std::filesystem::path data_root, TextureLoader* loader)
    : _data_root(std::move(data_root)), _loader(loader) {
    const std::filesystem::path bank = _data_root / BANK_PATH;
    // A missing bank is told at once, as a read here would; only the parsing waits.
    const bool bank_there = Files::is_file(bank);
    // No read has started yet, so the wait inside load_bank_header returns at once. The background
    // read then leaves `thumbs` empty, which keeps _await_indexes from reporting the same missing
    // bank again.
    if (!bank_there) load_bank_header();
    std::optional<std::filesystem::path> rects = _data_file(RECTS_PATH);
    // Captures copies and calls only a static method, so the worker touches no member while the
    // main thread goes on using the cache.
    const auto read = [bank, bank_there, rects] {
        StartupTrace::Step step("art indexes, read in the background");
        StartIndexes out;
        // The two big indexes share nothing, so they are parsed side by side.
        parallel_for(2, 2, [&](std::size_t i) {
            // Each index writes its own fields of `out`, so the two need no lock.
            if (i == 1) {
                if (rects) out.crops = _read_crop_table(*rects);
            } else if (bank_there) {
                out.thumbs.emplace();
                out.thumbs_result = out.thumbs->load(bank);
            }
        });
        return out;
    };
    try {
        _start_read = std::async(std::launch::async, read);
    } catch (const std::system_error&) {
        // No thread to be had: read them here and now.
        std::promise<StartIndexes> now;
        // The result goes into a future that is already fulfilled, so _await_indexes works the
        // same with or without a worker.
        now.set_value(read());
        _start_read = now.get_future();
    }
}

AssetCache::~AssetCache() {
    // The read may still be running if no lookup ever asked for it. Once taken over, the future is
    // no longer valid and must not be waited on.
    if (_start_read.valid()) _start_read.wait();
}

// Every lookup in the thumbnail bank or the crop table must call this first. get() blocks until
// the read ends and leaves the future invalid, so the hand-over happens once and later calls
// return at the check. An exception thrown during the read comes out here.
void AssetCache::_await_indexes() const {
    if (!_start_read.valid()) return;
    StartIndexes indexes = _start_read.get();
    if (indexes.crops) _crop_table = std::move(*indexes.crops);
    if (!indexes.thumbs) return;
    // A bank that failed to load is dropped, not moved in. _thumb_bank then stays unloaded, and
    // load_bank_header can try the file again.
    if (indexes.thumbs_result == ArtBank::LoadResult::Loaded)
        _thumb_bank = std::move(*indexes.thumbs);
    else
        _note_thumbs_result(indexes.thumbs_result);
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
    _await_indexes();
    if (_thumb_bank.loaded()) return true;
    return _note_thumbs_result(_thumb_bank.load(_data_root / BANK_PATH));
}

// Turns a load result into success or failure and logs the failure. load_bank_header comes here on
// each call while the bank is unloaded, so the missing-file warning is held to one per cache; an
// unreadable header is logged each time.
bool AssetCache::_note_thumbs_result(ArtBank::LoadResult result) const {
    switch (result) {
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
    _await_indexes();
    return _thumb_bank.holds(path);
}

RectI AssetCache::used_rect(std::string_view path) const {
    _await_indexes();
    const ArtBank::Entry* entry = _thumb_bank.find(path);
    // A path the bank does not hold gives a default rectangle, not an error.
    return entry ? entry->used : RectI{};
}

CanvasSize AssetCache::canvas_size(std::string_view path) const {
    _await_indexes();
    const ArtBank::Entry* entry = _thumb_bank.find(path);
    return entry ? entry->canvas : CanvasSize{};
}

namespace {

// Any failing step (no entry, unreadable blob, failed decode) gives nothing. Each call reads and
// decodes again; keeping the result is left to fetch_cached.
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
    _await_indexes();
    return decode_entry(_thumb_bank, path);
}

TextureRef AssetCache::thumb_texture(std::string_view path) {
    _await_indexes();
    return fetch_cached(_thumb_bank, _thumbs, path);
}

// ---- warm-up ----

int AssetCache::warm_begin() {
    // When the bank cannot be loaded this returns before touching the key list or the position, so
    // those of an earlier warm-up stay.
    if (!load_bank_header()) return 0;
    _warm_keys = _thumb_bank.keys();
    _warm_position = 0;
    return static_cast<int>(std::min<std::size_t>(_warm_keys.size(), INT32_MAX));
}

// Goes on where the last step stopped and returns how many keys it tried, including any that
// failed to decode. Example: with 500 keys that all decode, an empty cache and steps of 100, the
// calls return 100, 100, 40 and then 0, as the cache is full at 240.
int AssetCache::warm_step(int count) {
    int tried = 0;
    while (tried < count && _warm_position < _warm_keys.size() && _thumbs.size() < LRU_MAX) {
        thumb_texture(_warm_keys[_warm_position]);
        ++_warm_position;
        ++tried;
    }
    // Loading past a full cache would push out thumbnails warmed a moment ago. Jumping to the end
    // finishes the warm-up for good, so clearing the cache later does not resume it; only
    // warm_begin does.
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
        // Not logged, since loose files may supply the art instead.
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
        // Asking first keeps load_now from being called for a file the loader does not have.
        return _loader->exists(relative) ? _loader->load_now(relative) : nullptr;
    }
    const auto file = _data_file(path);
    if (!file || !Files::is_file(*file)) return nullptr;
    DecodeResult result = decode_image_file(*file);
    if (!result.ok() || result.image.empty()) return nullptr;
    // Without a loader nothing is cached here: every call decodes the file and creates a new
    // texture.
    return Texture::create(std::move(result.image));
}

bool AssetCache::art_exists(std::string_view path) {
    // Being a lambda, this runs only when reached, so with loose files first the sprite index is
    // not opened until a loose file is missing. A hit means an index entry only; load_art can
    // still return null if the blob does not decode.
    const auto banked = [&] { return _load_sprite_header() && _sprite_bank.holds(path); };
    return force_sprite_bank ? banked() || _loose_exists(path) : _loose_exists(path) || banked();
}

TextureRef AssetCache::load_art(std::string_view path) {
    // Whichever source comes first, the other is the fallback; neither is tried twice.
    if (!force_sprite_bank) {
        // A loose file that exists but fails to decode also falls through to the bank.
        if (TextureRef loose = _load_loose(path)) return loose;
        return sprite_texture(path);
    }
    if (TextureRef banked = sprite_texture(path)) return banked;
    return _load_loose(path);
}

// ---- crop table ----

std::optional<StringMap<std::optional<RectI>>> AssetCache::_read_crop_table(
    const std::filesystem::path& file) {
    const std::optional<std::string> text = Files::read(file);
    if (!text) return std::nullopt;
    StringMap<std::optional<RectI>> table;
    const bool ok = read_json_members(*text, [&](std::string&& key, Json&& value) {
        // Keys are reduced to the data-relative form that the lookups use; if two reduce to the
        // same path, the later one wins. A malformed entry is still stored, so knows() is true for
        // it while crop_rect() is empty.
        table.insert_or_assign(std::string(data_relative(key)), four_numbers(value));
    });
    // A table that is not a whole JSON object counts as no table.
    if (!ok) return std::nullopt;
    return table;
}

bool AssetCache::knows(std::string_view path) const {
    _await_indexes();
    return _crop_table.find(data_relative(path)) != _crop_table.end();
}

bool AssetCache::knows_any() const {
    _await_indexes();
    return !_crop_table.empty();
}

RectI AssetCache::crop_rect(std::string_view path) const {
    _await_indexes();
    const auto it = _crop_table.find(data_relative(path));
    if (it == _crop_table.end() || !it->second) return RectI{};
    return *it->second;
}

// Grows the crop by two pixels on each side and cuts it to the canvas. Example: crop {0, 100, 50,
// 60} spans x -2 to 52 and y 98 to 162, which gives {0, 98, 52, 64}.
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
    // A crop wholly outside the canvas collapses here: x 1200 with width 10 clamps both edges to
    // 1120.
    if (right <= left || bottom <= top) return RectI{};
    return RectI{left, top, right - left, bottom - top};
}

// Judged by size alone: the texture must measure exactly what file_rect gives. That rectangle is
// either positive in both directions or empty, so testing its width is enough.
bool AssetCache::precropped(const TextureRef& texture, std::string_view path) const {
    if (!texture) return false;
    const RectI rect = file_rect(path);
    return rect.w > 0 && texture->width() == rect.w && texture->height() == rect.h;
}

// ---- low memory ----

void AssetCache::on_low_memory() {
    _thumbs.clear();
    _sprites.clear();
    // The hook is empty until one is set, and calling an empty std::function throws.
    if (_figure_cache_hook) _figure_cache_hook();
}

}  // namespace pt
