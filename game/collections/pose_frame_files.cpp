/*
 * Stores, reads and removes the PNG pictures of a saved pose, one file per frame index. Writing,
 * reading and removing all get their paths from frame_file, which refuses a malformed key or a
 * negative index before a path is formed.
 */
#include "game/collections/pose_frame_files.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/untrusted_image.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "game/character/collection_file.hpp"
#include "game/collections/pose_frames.hpp"

namespace pt {

bool PoseFrameFiles::is_frame_key(std::string_view key) {
    return is_collection_id(key, "pose");
}

// Key "pose_12_3" with index 0 gives "pose_thumbs/pose_12_3_f0.png" in the user folder.
std::optional<std::filesystem::path> PoseFrameFiles::frame_file(std::string_view key, int index) {
    if (!is_frame_key(key) || index < 0) return std::nullopt;
    return Paths::user_file(std::string(PoseFrames::FRAME_THUMB_DIR) + "/" + std::string(key) +
                            "_f" + std::to_string(index) + ".png");
}

bool PoseFrameFiles::write_all(std::string_view key, const std::vector<TextureRef>& pictures) {
    if (!is_frame_key(key)) {
        Log::warningf("The pose key \"%.*s\" names no picture files; none were written.",
                      int(key.size()), key.data());
        // A refused key counts as success, so the caller does not take it for a failed write.
        return true;
    }
    // All frames share one folder, so the path of frame 0 is enough to create it.
    const auto first = frame_file(key, 0);
    if (!first) return false;
    Files::make_folders(first->parent_path());
    bool ok = true;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const TextureRef& picture = pictures[i];
        if (!picture || picture->empty() || picture->image().empty()) continue;
        // save_png stands left of `&&`, so one failed picture does not stop the later ones from
        // being written.
        if (const auto file = frame_file(key, int(i))) ok = save_png(picture->image(), *file) && ok;
    }
    return ok;
}

// After a save cut from five frames to three, `first_index` 3 removes "_f3" and "_f4" and stops at
// the missing "_f5". A negative start counts as 0.
void PoseFrameFiles::remove_from(std::string_view key, int first_index) {
    for (int i = std::max(first_index, 0); i < SWEEP_LIMIT; ++i) {
        const auto file = frame_file(key, i);
        if (!file || !Files::exists(*file)) break;
        Files::remove_file(*file);
    }
}

// Every failure gives the same empty reference, so a caller cannot tell a missing picture from a
// refused one. The caps and the format are set before the file is decoded.
TextureRef PoseFrameFiles::read(std::string_view key, int index) {
    const auto file = frame_file(key, index);
    if (!file || !Files::is_file(*file)) return {};
    UntrustedImageOptions options;
    options.limits.max_file_bytes = MAX_FILE_BYTES;
    options.limits.max_pixels = MAX_PIXELS;
    options.format = ImageFormat::Png;
    DecodeResult decoded = decode_untrusted_image_file(*file, options);
    if (!decoded.ok() || decoded.image.empty()) return {};
    return Texture::create(std::move(decoded.image));
}

}  // namespace pt
