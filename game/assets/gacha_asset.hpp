#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// The record of one offered piece of art, and the rules every subsystem applies to art by its
// name: the layer-file naming scheme, which layers a piece has, glove hand variants, eye whites
// and the stacking order of a piece's layers. The rules that look for files ask the current
// AssetCache (none set: no art exists).
class GachaAsset {
public:
    static constexpr std::array<std::string_view, 8> COLOUR_LAYERS = {"c1", "c2", "c3", "c4",
                                                                      "c5", "c6", "c7", "c8"};
    // Also the default stacking, back to front: line art on top.
    static constexpr std::array<std::string_view, 9> ALL_LAYERS = {"c1", "c2", "c3", "c4",     "c5",
                                                                   "c6", "c7", "c8", "lineart"};
    static constexpr int HAND_TYPE_COUNT = 10;
    static constexpr int EMOTIVE_EYE_FIRST = 19;
    static constexpr int EMOTIVE_EYE_LAST = 40;
    // "", the torso variants, the garment pieces, then the ten glove hand shapes.
    static const std::array<std::string_view, 29> PIECE_INFIXES;
    using LayerTable = std::array<std::pair<std::string_view, std::string_view>, 9>;
    // Layer name -> file suffix of its layer image.
    static const LayerTable LAYER_SUFFIX;
    // Layer name -> key of its colour in an item record.
    static const LayerTable LAYER_ITEM_KEY;

    static constexpr std::string_view DEFAULT_LINEART_COLOUR = "107ba0ff";
    static constexpr std::string_view DEFAULT_C1_COLOUR = "33bdc9ff";
    static constexpr std::string_view DEFAULT_C2_COLOUR = "ebbddfff";
    static constexpr std::string_view DEFAULT_OTHER_COLOUR = "ffffffff";

    std::string ID;
    std::string Name;
    std::string file_prefix;
    TextureRef icon;
    TextureRef icon_chest;
    std::string lineart_colour{DEFAULT_LINEART_COLOUR};
    std::string c1_colour{DEFAULT_C1_COLOUR};
    std::string c2_colour{DEFAULT_C2_COLOUR};
    std::string c3_colour{DEFAULT_OTHER_COLOUR};
    std::string c4_colour{DEFAULT_OTHER_COLOUR};
    std::string c5_colour{DEFAULT_OTHER_COLOUR};
    std::string c6_colour{DEFAULT_OTHER_COLOUR};
    std::string c7_colour{DEFAULT_OTHER_COLOUR};
    std::string c8_colour{DEFAULT_OTHER_COLOUR};
    // Run-time only: when not empty, the colour menu offers exactly these layers.
    std::vector<std::string> layers;

    // ---- naming tables ----
    // "_c1.png" ... "_c8.png", "_line.png"; empty for a name outside the table.
    static std::string_view layer_suffix(std::string_view layer);
    // "c1" ... "c8", "c_line"; empty for a name outside the table.
    static std::string_view layer_item_key(std::string_view layer);

    // ---- rules on art names ----
    static bool has_layer(std::string_view prefix, std::string_view layer);
    static std::vector<std::string> available_layers(std::string_view prefix);
    static int hand_type_of(std::string_view prefix);
    static std::string glove_hand_suffix(std::string_view prefix, int hand_type);
    // The same search over another set of art files: `exists` answers for a stored path.
    using ArtExists = std::function<bool(const std::string& path)>;
    static std::string glove_hand_suffix(std::string_view prefix, int hand_type,
                                         const ArtExists& exists);
    static std::string_view sclera_layer(std::string_view prefix);
    static bool is_emotive_eye(std::string_view prefix);
    static bool line_draws_first(std::string_view prefix);
    static std::vector<std::string> layer_draw_order(std::string_view prefix);

    // ---- this record's colours ----
    // Opaque white for a name that is no layer.
    std::string layer_colour(std::string_view layer) const;
    // A name that is no layer changes nothing.
    void set_layer_colour(std::string_view layer, std::string_view colour);

    // ---- packaged records ----
    // The fields of a record object; missing or non-text fields keep their defaults.
    static GachaAsset from_json(const Json& record);
    // The packaged record "data/<Folder>/<stem>_<NNNN>" (file "<name>.json" under the data
    // folder); nothing when it is missing, unsafe or not a JSON object.
    static std::optional<GachaAsset> load(const std::filesystem::path& data_root,
                                          std::string_view record_name);

    // ---- records built at run time ----
    // Stands in for a saved item whose art is not in its catalogue list: the saved "prefix",
    // its "name" (else the prefix's last path component) and its layer colours.
    static GachaAsset placeholder(const Json& saved_item);
    // An imported piece from its custom asset record ("prefix", "name" or "Custom", the nine
    // layer colours by item key, class defaults where missing).
    static GachaAsset from_import(const Json& custom_asset);
    // What the skin editor hands the colour menu: c1 and line art in the skin colour, offering
    // only `layer`.
    static GachaAsset skin_target(std::string_view skin_colour, std::string_view layer);

private:
    std::string* _colour_field(std::string_view layer);
    const std::string* _colour_field(std::string_view layer) const;
};

}  // namespace pt
