#pragma once

#include "engine/resources/json.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The studio wardrobe popup's list: the outfits of one wardrobe under a part filter, six to a
// page, pages that never wrap.
class WardrobeList {
public:
    static constexpr int WARDROBE_PER_PAGE = 6;
    static constexpr std::array<std::string_view, 5> WARDROBE_FILTERS = {"All", "Clothing", "Hair",
                                                                         "Face", "Accessories"};
    static constexpr const char* IMPORT_GONE_NOTICE =
        "This outfit had a custom imported asset that has now been deleted. It has been removed.";

    using Owned = std::function<bool(const Json& outfit)>;
    // Indices into `outfits`, in stored order, of the owned outfits the filter lists.
    static std::vector<std::size_t> filtered(const Json& outfits, const Owned& owned,
                                             std::string_view filter);
    static int page_count(std::size_t n) {
        return std::max(1, int((n + WARDROBE_PER_PAGE - 1) / WARDROBE_PER_PAGE));
    }
    static int clamp_page(int page, std::size_t n) {
        return std::clamp(page, 0, page_count(n) - 1);
    }
    // The outfit picture's name under the user folder, "wardrobe_thumbs/<id>.png", only for
    // ids of the form wd_<digits>_<digits>; "" otherwise.
    static std::string thumb_relative(const Json& outfit);
};

}  // namespace pt
