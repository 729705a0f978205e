/*
 * Keeps one process-wide table from scene tree to frame reader, which install, uninstall and of
 * share; it holds plain pointers and owns neither side.
 */
#include "engine/render/frame_reader.hpp"

#include <map>

namespace pt {

namespace {

std::map<const SceneTree*, FrameReader*>& readers() {
    static std::map<const SceneTree*, FrameReader*> r;
    return r;
}

}  // namespace

FrameReader* FrameReader::of(const SceneTree* tree) {
    auto it = readers().find(tree);
    return it == readers().end() ? nullptr : it->second;
}

void FrameReader::install(const SceneTree* tree, FrameReader* reader) {
    if (!tree) return;
    if (reader) {
        readers()[tree] = reader;
    } else {
        readers().erase(tree);
    }
}

void FrameReader::uninstall(const SceneTree* tree, const FrameReader* reader) {
    auto it = readers().find(tree);
    // A reader that a later install has replaced must not remove its successor.
    if (it != readers().end() && it->second == reader) readers().erase(it);
}

}  // namespace pt
