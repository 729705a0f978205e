#pragma once

#include <vector>

#include "engine/platform/photo_picker.hpp"

namespace pt {

// A picker for tests: remembers each present() and hands out the photos the test picks.
class FakePhotoPicker : public PhotoPicker {
public:
    void present(int source) override { presented.push_back(source); }
    void pick(const Image& photo) { image_picked.emit(photo); }

    std::vector<int> presented;
};

}  // namespace pt
