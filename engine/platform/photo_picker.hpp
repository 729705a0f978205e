#pragma once

#include "engine/core/signal.hpp"

namespace pt {

class Image;  // engine/render/image.hpp

// The photo picker of phones. Where there is none the platform hands out no picker at all.
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    // Shows the system's photo chooser; `source` picks which one (1: the photo library).
    virtual void present(int source) = 0;

    // One decoded picture per chosen photo, on the main loop; nothing when the player cancels.
    Signal<const Image&> image_picked;
};

}  // namespace pt
