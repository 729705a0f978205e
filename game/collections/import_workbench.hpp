#pragma once

#include "engine/render/image.hpp"
#include "engine/resources/json.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class GameManager;

// The layers of an imported piece, in the order of the slots, the clip lists and group
// adjustment.
inline constexpr std::array<std::string_view, 9> IMPORT_LAYERS = {"lineart", "c1", "c2", "c3", "c4",
                                                                  "c5",      "c6", "c7", "c8"};
// The drawing order of the live preview and the card picture: colours first, line art on top.
inline constexpr std::array<std::string_view, 9> IMPORT_DRAW_ORDER = {
    "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "lineart"};
inline constexpr int IMPORT_SLOT_COUNT = 4;
inline constexpr int IMPORT_LAYER_PAGES = 3;
inline constexpr std::array<std::string_view, 5> IMPORT_MAIN_CATEGORIES = {"Body", "Head", "Upper",
                                                                           "Lower", "Special"};
inline constexpr const char* NOTICE_UNREADABLE_PICTURE =
    "That image could not be read. Choose a PNG.";

bool is_import_layer(std::string_view layer);
// The grey ("808080") that tints the layer everywhere it is shown; "" for no layer.
std::string_view import_layer_grey(std::string_view layer);
// The layer's colour key in an item record ("c_line", "c1" ...) and its file suffix.
std::string_view import_layer_key(std::string_view layer);
std::string import_layer_suffix(std::string_view layer);
// The box picture of the layer's slot, under the data folder.
std::string import_box_texture(std::string_view layer);
// The colour an imported piece's layer takes when its record names none.
std::string import_default_html(std::string_view layer);
// "LINEART", or "COLOUR: <n>".
std::string import_clip_label(std::string_view layer);
// The piece types a main category offers, in the order of its sub-tabs; none for others.
std::vector<std::string> import_types_for_main(std::string_view main);

// A picked picture as the workbench keeps it: read through the outside-picture reader with its
// caps, brought within IMPORT_MAX_EDGE and whitened. Nothing when it cannot be read.
std::optional<Image> read_import_picture(const GameManager& game, std::string_view path);

// What the workbench holds while the customiser lives: one picture per picked layer, the
// adjusted layers' offsets (in the figure's own space) and the clips between layers.
class ImportWorkbench {
public:
    std::vector<std::string> picked_order;           // layers in the order of picking
    std::map<std::string, std::string> layer_paths;  // layer -> picked file
    std::map<std::string, Image> layer_images;       // layer -> whitened picture
    Json layer_offsets = Json::object();             // layer -> {"x", "y", "sx", ...}
    Json layer_clips = Json::object();               // source layer -> target layer
    std::string active_layer;                        // the layer a pending pick is for
    std::string adjust_layer;                        // "" for none or the whole group
    std::string pending_clear_layer;
    int layer_page = 0;
    std::string maincat = "Upper";  // kept from save to save

    bool is_picked(std::string_view layer) const;
    bool any_picked() const { return !picked_order.empty(); }
    // Picked layers in IMPORT_LAYERS order.
    std::vector<std::string> picked_layers() const;

    // Reads the file for the active layer. False (and nothing changes) without an active layer
    // or when the file cannot be read: the caller shows NOTICE_UNREADABLE_PICTURE.
    bool pick_file(const GameManager& game, std::string_view path);
    // Stores a picture for a layer, replacing a former one; its offset and clips stay.
    void set_picture(std::string_view layer, std::string path, Image image);
    // The layer's picture; a layer with a path but no stored picture reads its file again.
    // Null without a path or when the file cannot be read.
    const Image* layer_image(std::string_view layer, const GameManager* game = nullptr);

    // Drops the layer's picture, offset and every clip naming it.
    void clear_layer(std::string_view layer);
    // Clips source to target (a source has one target); removes the reverse pair. False when
    // either is empty or they are the same.
    bool apply_clip(std::string_view source, std::string_view target);
    // The offset of a layer with its defaults filled in.
    Json offset_of(std::string_view layer) const;
    void set_offset(std::string_view layer, Json offset);

    // The layers on the current page's four slots, "" for a hidden slot.
    std::array<std::string, IMPORT_SLOT_COUNT> slot_layers() const;
    // Steps the layer page within its range; false at the ends.
    bool step_page(int delta);

    // After a save: everything but the chosen main category goes.
    void empty();
};

}  // namespace pt
