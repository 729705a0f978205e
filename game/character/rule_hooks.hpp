#pragma once

#include "engine/resources/json.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

// The packaged piece that the modesty rule puts on when a shirt or pants is missing.
struct EssentialPiece {
    std::string prefix;
    std::string c_line = "107ba0ff";
    std::array<std::string, 8> colours = {"33bdc9ff", "ebbddfff", "ffffffff", "ffffffff",
                                          "ffffffff", "ffffffff", "ffffffff", "ffffffff"};
};

// What the record rules ask of the rest of the data service. The service fills these from the
// art cache and its layer-order tables; tests fill them with small fakes.
struct RecordRuleHooks {
    // Whether a packaged or imported art file exists at this stored path.
    std::function<bool(const std::string& path)> art_exists;
    // The item's layer number: its `custom_z`, else its piece type's default.
    std::function<int(const Json& item)> effective_z;
    // The default piece of "Shirt" or "Pants"; nothing when it is not loaded.
    std::function<std::optional<EssentialPiece>(std::string_view base_type)> essential_piece;

    bool exists(const std::string& path) const { return art_exists && art_exists(path); }
    // One of the two test files of an art prefix: "_c1.png" or "_line.png".
    bool has_art(const std::string& prefix) const {
        return exists(prefix + "_c1.png") || exists(prefix + "_line.png");
    }
    int z_of(const Json& item) const;
};

}  // namespace pt
