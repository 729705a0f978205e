/*
 * Compares SDL's platform name with the two systems counted as mobile.
 */
#include "engine/platform/sdl_device.hpp"

#include <SDL.h>

#include <string_view>

namespace pt {

bool SdlDevice::is_mobile() const {
    const std::string_view name = SDL_GetPlatform();
    return name == "Android" || name == "iOS";
}

}  // namespace pt
