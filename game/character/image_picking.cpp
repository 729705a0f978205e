// Image picking of GameManager: choosing a picture through the photo picker or the native open
// dialog, the hand-over of photo-picker results through the import cache, and loading a picked
// file with its format told by its first bytes. A picked file is outside input: every path
// decodes it with decode_untrusted_image, whose caps and memory bound hold on each.
#include "game/character/image_picking.hpp"

#include "engine/platform/file_dialog.hpp"
#include "engine/platform/photo_picker.hpp"
#include "engine/render/untrusted_image.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "engine/resources/time_source.hpp"
#include "game/character/game_manager.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace pt {

// Tells the format from leading bytes alone, so a misnamed file is still recognised. More than 12
// bytes are required before any is read, which keeps the highest index used, 9, in range; empty
// and tiny files come back as Unknown.
ImageFormat picked_image_format(std::span<const std::uint8_t> b) {
    if (b.size() <= 12) return ImageFormat::Unknown;
    if (b[0] == 137 && b[1] == 80 && b[2] == 78 && b[3] == 71) return ImageFormat::Png;
    if (b[0] == 255 && b[1] == 216) return ImageFormat::Jpeg;
    // RIFF is a container shared with other media, so the letters at offset 8 are needed too: a
    // WAV file also starts with "RI" but has "WA" there, and ends up Unknown.
    if (b[0] == 'R' && b[1] == 'I' && b[8] == 'W' && b[9] == 'E') return ImageFormat::WebP;
    if (b[0] == 'B' && b[1] == 'M') return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

// Fallback of load_picked_image when no image_loader is set up. Here the name decides the format,
// and a decoder refusal or an empty picture both become nullopt.
std::optional<Image> load_image_by_extension(const std::filesystem::path& path,
                                             const DecodeLimits& limits, int target_edge) {
    static constexpr std::array<std::pair<std::string_view, ImageFormat>, 5> known = {{
        {".png", ImageFormat::Png},
        {".jpg", ImageFormat::Jpeg},
        {".jpeg", ImageFormat::Jpeg},
        {".bmp", ImageFormat::Bmp},
        {".webp", ImageFormat::WebP},
    }};
    std::string extension = path.extension().string();
    // Lowers ASCII letters only, independent of the locale: "Photo.JPG" gives ".jpg" and matches
    // the table, whose entries include the dot.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    const auto format = std::find_if(known.begin(), known.end(),
                                     [&](const auto& entry) { return entry.first == extension; });
    if (format == known.end()) return std::nullopt;
    UntrustedImageOptions options;
    options.limits = limits;
    options.target_edge = target_edge;
    options.format = format->second;
    DecodeResult result = decode_untrusted_image_file(path, options);
    if (!result.ok() || result.image.empty()) return std::nullopt;
    return std::move(result.image);
}

namespace {

std::span<const std::uint8_t> byte_span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Widens both sides before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass. An
// image exactly at the cap is accepted.
bool over_pixel_cap(const Image& image, const DecodeLimits& limits) {
    return std::uint64_t(image.width()) * std::uint64_t(image.height()) > limits.max_pixels;
}

// Refusals that no other decoder of the same bytes would overturn.
bool refused_for_size(DecodeError error) {
    return error == DecodeError::TooManyPixels || error == DecodeError::FileTooLarge ||
           error == DecodeError::OverBudget;
}

}  // namespace

// True from the picker branch means only that the picker was presented; the path arrives later
// through the callback. A second pick started before the first is answered replaces the waiting
// callback.
bool GameManager::pick_image_file(PickedCallback on_picked) {
    if (PhotoPicker* picker = _setup.photo_picker) {
        _photo_pick_cb = std::move(on_picked);
        // One connection serves every later pick.
        if (!picker->image_picked.is_connected(_photo_pick_connection)) {
            // The slot captures a raw `this`, so it locks the weak pointer first; a signal
            // arriving after the object behind _pick_life is gone does nothing.
            _photo_pick_connection = picker->image_picked.connect(
                [this, life = std::weak_ptr<int>(_pick_life)](const Image& image) {
                    if (life.lock()) _on_photo_picker_image(image);
                });
        }
        picker->present(PHOTO_PICKER_LIBRARY);
        return true;
    }
    FileDialog* dialog = _setup.file_dialog;
    if (dialog == nullptr || !dialog->offers(FileDialogMode::open_file)) return false;
    FileDialogOptions options;
    options.mode = FileDialogMode::open_file;
    options.title = PICK_DIALOG_TITLE;
    options.show_hidden = false;
    options.filters = {std::string(PICK_DIALOG_FILTER)};
    return dialog->show(options,
                        [on_picked = std::move(on_picked)](const FileDialogAnswer& answer) {
                            // A cancelled dialog never calls back, and of several chosen paths
                            // just the first is used.
                            if (answer.chosen && !answer.paths.empty() && on_picked)
                                on_picked(answer.paths.front());
                        });
}

// Writes the picker's in-memory image to a PNG in the import cache, so that the callback receives
// a path here as it does from the dialog. The early returns leave _photo_pick_cb set.
void GameManager::_on_photo_picker_image(const Image& image) {
    if (image.empty()) return;
    const std::optional<std::filesystem::path> cache =
        PathGuard::resolve(_setup.user_root, IMPORT_CACHE_DIR);
    if (!cache || !Files::make_folders(*cache)) return;
    // Only the latest result is kept: a path handed out before no longer exists.
    for (const Files::Entry& entry : Files::list(*cache)) {
        if (!entry.is_folder) Files::remove_file(*cache / entry.name);
    }
    const std::string name =
        "picked_" + std::to_string(TimeSource::current().ticks_msec()) + ".png";
    const std::vector<std::uint8_t> png = encode_png(image);
    if (png.empty() ||
        !Files::write_atomic(
            *cache / name,
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
        return;
    }
    if (!_photo_pick_cb) return;
    // Moved out and cleared before the call, so a callback that starts another pick can store a
    // new one without it being wiped afterwards.
    PickedCallback callback = std::move(_photo_pick_cb);
    _photo_pick_cb = nullptr;
    callback(Paths::make_stored(Folder::User, std::string(IMPORT_CACHE_DIR) + "/" + name));
}

// Tries the format told by the content first, then the configured loader or the file extension.
// Prefixed paths are resolved under their root; other paths are used as given.
std::optional<Image> GameManager::load_picked_image(std::string_view path, int target_edge) const {
    if (path.empty()) return std::nullopt;
    std::filesystem::path file;
    if (path.starts_with(Paths::USER_PREFIX) || path.starts_with(Paths::DATA_PREFIX)) {
        const std::optional<StoredPath> stored = Paths::parse_stored(path);
        if (!stored) return std::nullopt;
        const std::filesystem::path& root =
            stored->folder == Folder::User ? _setup.user_root : _setup.data_root;
        std::optional<std::filesystem::path> resolved = PathGuard::resolve(root, stored->relative);
        if (!resolved) return std::nullopt;
        file = std::move(*resolved);
    } else {
        file = std::filesystem::path(std::string(path));
    }

    const DecodeLimits limits;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // An oversized file is refused before it is read. If the size can't be determined, reading is
    // skipped and the fallback below still gets its try.
    if (!error && size > limits.max_file_bytes) return std::nullopt;
    const std::optional<std::string> bytes =
        error ? std::nullopt : Files::read(file, limits.max_file_bytes);
    if (bytes) {
        UntrustedImageOptions options;
        options.limits = limits;
        options.target_edge = target_edge;
        options.format = picked_image_format(byte_span(*bytes));
        if (options.format != ImageFormat::Unknown) {
            DecodeResult decoded = decode_untrusted_image(byte_span(*bytes), options);
            if (decoded.ok() && !decoded.image.empty()) return std::move(decoded.image);
            // A size refusal is final. Other decoding failures, like an Unknown format, go on to
            // the fallback.
            if (refused_for_size(decoded.error)) return std::nullopt;
        }
    }
    std::optional<Image> loaded = _setup.image_loader
                                      ? _setup.image_loader(file)
                                      : load_image_by_extension(file, limits, target_edge);
    // image_loader receives neither the limits nor target_edge, so the pixel cap is checked on its
    // result.
    if (!loaded || loaded->empty() || over_pixel_cap(*loaded, limits)) return std::nullopt;
    return loaded;
}

}  // namespace pt
