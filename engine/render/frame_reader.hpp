#pragma once

#include <functional>

#include "engine/render/image.hpp"

namespace pt {

class SceneTree;

// One-shot reads of a tree's next fully drawn window frame, for pictures of the screen as the
// player sees it (an exported stage, a saved scene's thumbnail). The window that draws a tree
// installs itself as that tree's reader; tests install a fake.
class FrameReader {
public:
    // Gets the frame (straight alpha, top row first), or an empty image when the frame could
    // not be read.
    using Callback = std::function<void(Image)>;

    virtual ~FrameReader() = default;
    // The callback runs once, right after the next frame was drawn completely.
    virtual void read_next_frame(Callback done) = 0;

    static FrameReader* of(const SceneTree* tree);
    static void install(const SceneTree* tree, FrameReader* reader);
    // Removes the tree's reader when it is still this one.
    static void uninstall(const SceneTree* tree, const FrameReader* reader);
};

}  // namespace pt
