#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_loader.hpp"
#include "game/assets/art_bank.hpp"
#include "game/assets/texture_lru.hpp"
#include "game/assets/used_rect_cache.hpp"

namespace pt {

// The art service: whether a layer file exists, full-size layer textures (loose files or the
// sprite bank), thumbnails and their used rectangles from the thumbnail bank, where pre-cropped
// layer files sit on the canvas, the title screen's warm-up and the low-memory purge.
// Art paths are data-folder paths of one layer file ("sprites/..._c1.png"); the stored form
// "data:sprites/..." names the same file. Main thread only.
class AssetCache {
public:
    static constexpr CanvasSize ART_CANVAS{1120, 1180};
    static constexpr std::size_t LRU_MAX = 240;
    static constexpr std::size_t SPRITE_LRU_MAX = 48;
    static constexpr std::string_view BANK_PATH = "thumbs.bank";
    static constexpr std::string_view SPRITE_BANK_PATH = "sprites.bank";
    static constexpr std::string_view RECTS_PATH = "data/sprite_rects.json";

    // Reads the thumbnail index and the crop table of the data folder at `data_root`, on a
    // worker thread, so the program's start need not wait for them: the first call that needs
    // either takes them over (waiting if the read still runs), with the warnings a read at once
    // would have given. The sprite index waits for its first use. Loose layer files are checked and
    // loaded through `loader` (which keeps its own cache) when one is given, else straight from the
    // folder.
    explicit AssetCache(std::filesystem::path data_root, TextureLoader* loader = nullptr);
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // The program's one instance (set by main); nullptr when none is set.
    static AssetCache* instance();
    static void set_instance(AssetCache* cache);

    const std::filesystem::path& data_root() const { return _data_root; }

    // When on, art_exists and load_art look in the sprite bank before the loose files.
    bool force_sprite_bank = false;

    bool art_exists(std::string_view path);
    TextureRef load_art(std::string_view path);
    TextureRef sprite_texture(std::string_view path);

    bool load_bank_header();
    bool has_entry(std::string_view path) const;
    RectI used_rect(std::string_view path) const;
    CanvasSize canvas_size(std::string_view path) const;
    TextureRef thumb_texture(std::string_view path);
    // Decoded anew on every call; never cached.
    std::optional<Image> thumb_image(std::string_view path) const;

    int warm_begin();
    int warm_step(int count);

    bool knows(std::string_view path) const;
    bool knows_any() const;
    RectI crop_rect(std::string_view path) const;
    RectI file_rect(std::string_view path) const;
    bool precropped(const TextureRef& texture, std::string_view path) const;

    // The system's low-memory notice: empties both caches and the figure's shared caches (through
    // the hook); indexes, crop table and warm-up position stay.
    void on_low_memory();
    // The figure's cache purge, called on low memory.
    void set_figure_cache_hook(std::function<void()> hook) { _figure_cache_hook = std::move(hook); }

    // Used rectangles of previewed layer textures; kept for the whole run, also on low memory.
    UsedRectCache& texture_used_rects() { return _texture_used_rects; }

    const TextureLru& thumb_cache() const { return _thumbs; }
    const TextureLru& sprite_cache() const { return _sprites; }

private:
    // The two indexes read at start.
    struct StartIndexes {
        std::optional<ArtBank> thumbs;  // none when the bank was not read at start
        ArtBank::LoadResult thumbs_result = ArtBank::LoadResult::Missing;
        std::optional<StringMap<std::optional<RectI>>> crops;  // none without a usable table
    };
    static std::optional<StringMap<std::optional<RectI>>> _read_crop_table(
        const std::filesystem::path& file);
    // Takes over the start's read, once it has ended.
    void _await_indexes() const;
    bool _note_thumbs_result(ArtBank::LoadResult result) const;

    bool _load_sprite_header();
    std::optional<std::filesystem::path> _data_file(std::string_view path) const;
    bool _loose_exists(std::string_view path) const;
    TextureRef _load_loose(std::string_view path) const;

    std::filesystem::path _data_root;
    TextureLoader* _loader = nullptr;

    // Mutable: the lookups that take over the start's read are const.
    mutable std::future<StartIndexes> _start_read;
    mutable ArtBank _thumb_bank;
    mutable bool _warned_thumbs_missing = false;

    ArtBank _sprite_bank;
    bool _sprite_bank_failed = false;

    // Path -> crop rectangle; nothing for an entry that is not a list of four numbers.
    mutable StringMap<std::optional<RectI>> _crop_table;

    TextureLru _thumbs{LRU_MAX};
    TextureLru _sprites{SPRITE_LRU_MAX};

    std::vector<std::string> _warm_keys;
    std::size_t _warm_position = 0;

    std::function<void()> _figure_cache_hook;
    UsedRectCache _texture_used_rects;
};

// Decodes one bank blob: WebP when it starts with "RIFF", PNG otherwise; under 12 bytes, or a
// failed decode, gives nothing. Uses the engine's decode caps.
std::optional<Image> decode_art_blob(const std::vector<std::uint8_t>& bytes);

}  // namespace pt
