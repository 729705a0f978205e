/*
 * Finds and loads pictures by relative path from the data folder or the per-user folder. The data
 * functions ask the installed loader and turn to the disk only when there is none, while the user
 * functions go to the disk on every call.
 */
#include "game/figure/layer_files.hpp"

#include "engine/render/image_codec.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/render/untrusted_image.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "game/figure/figure_services.hpp"

namespace pt {

namespace {

// An empty path, a missing file, a failed decode and a picture without pixels all give null, so
// callers have one case to test.
TextureRef decode_file(const std::optional<std::filesystem::path>& file) {
    if (!file || !Files::is_file(*file)) return nullptr;
    DecodeResult result = decode_image_file(*file);
    if (!result.ok() || result.image.empty()) return nullptr;
    return Texture::create(std::move(result.image));
}

}  // namespace

bool data_picture_exists(const std::string& relative) {
    if (TextureLoader* loader = FigureServices::get().loader) return loader->exists(relative);
    const auto file = Paths::data_file(relative);
    return file && Files::is_file(*file);
}

TextureRef load_data_picture(const std::string& relative) {
    // The loader is looked up on each call, so installing or removing one takes effect with the
    // next picture.
    if (TextureLoader* loader = FigureServices::get().loader)
        return loader->exists(relative) ? loader->load_now(relative) : nullptr;
    return decode_file(Paths::data_file(relative));
}

bool user_picture_exists(const std::string& relative) {
    const auto file = Paths::user_file(relative);
    return file && Files::is_file(*file);
}

TextureRef load_user_picture(const std::string& relative) {
    // The per-user folder is outside input like any picked file.
    const std::optional<std::filesystem::path> file = Paths::user_file(relative);
    if (!file || !Files::is_file(*file)) return nullptr;
    DecodeResult result = decode_untrusted_image_file(*file);
    if (!result.ok() || result.image.empty()) return nullptr;
    return Texture::create(std::move(result.image));
}

}  // namespace pt
