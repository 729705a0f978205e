#pragma once

// The pictures of a saved pose's frames in the per-user folder: "pose_thumbs/<key>_f<i>.png",
// one per frame index. Only a key of the collection-id form ("pose_<digits>_<digits>") names
// such files; any other key touches no file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

namespace pt {

class PoseFrameFiles {
public:
    // Stale pictures past the last frame are looked for up to this index.
    static constexpr int SWEEP_LIMIT = 200;
    // A frame picture is a crop of a 1024 x 1024 render; anything much larger is not one.
    static constexpr std::uint64_t MAX_FILE_BYTES = 8ull << 20;
    static constexpr std::uint64_t MAX_PIXELS = 2048ull * 2048ull;

    static bool is_frame_key(std::string_view key);
    // The file of frame `index`; nothing for a key of another form.
    static std::optional<std::filesystem::path> frame_file(std::string_view key, int index);
    // Writes every frame's picture (an index without one keeps any older file). A key of
    // another form writes nothing and logs a warning; false when a picture could not be
    // written.
    static bool write_all(std::string_view key, const std::vector<TextureRef>& pictures);
    // Removes the pictures from index `first_index` on while they exist: the stale frames of
    // a pose saved shorter, or all of them for 0.
    static void remove_from(std::string_view key, int first_index);
    // Frame `index`'s stored picture; none when the file is missing, unreadable, cut short
    // or over the caps.
    static TextureRef read(std::string_view key, int index);
};

}  // namespace pt
