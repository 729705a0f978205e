/*
 * Keeps one rectangle per path, with one mutex around every access to the map; find returns a
 * copy, so a later store cannot change a result already handed out.
 */
#include "game/assets/used_rect_cache.hpp"

namespace pt {

std::optional<RectI> UsedRectCache::find(std::string_view path) const {
    std::lock_guard lock(_mutex);
    const auto it = _rects.find(std::string(path));
    if (it == _rects.end()) return std::nullopt;
    return it->second;
}

void UsedRectCache::store(std::string_view path, RectI rect) {
    if (path.empty()) return;
    std::lock_guard lock(_mutex);
    _rects.insert_or_assign(std::string(path), rect);
}

std::size_t UsedRectCache::size() const {
    std::lock_guard lock(_mutex);
    return _rects.size();
}

}  // namespace pt
