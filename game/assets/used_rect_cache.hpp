#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/image.hpp"

namespace pt {

// The used rectangles of layer textures, keyed by their path, shared by every preview for the
// whole run. Packaged art never changes while the game runs, so nothing is ever dropped.
class UsedRectCache {
public:
    std::optional<RectI> find(std::string_view path) const;
    void store(std::string_view path, RectI rect);
    std::size_t size() const;

private:
    mutable std::mutex _mutex;
    std::unordered_map<std::string, RectI> _rects;
};

}  // namespace pt
