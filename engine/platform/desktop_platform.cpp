/*
 * Owns the desktop services, hands them out together as one Platform, and polls from update()
 * those that need regular attention.
 */
#include "engine/platform/desktop_platform.hpp"

namespace pt {

DesktopPlatform::DesktopPlatform()
    : _audio(_sound_device), _folders(XdgSystemFolders::from_environment()) {}

Platform DesktopPlatform::platform() {
    return {_audio, _clipboard, _keyboard, _device, _folders, _opener, _dialogs, _notices, nullptr};
}

void DesktopPlatform::update() {
    _audio.update();
    _dialogs.poll();
    _opener.poll();
}

}  // namespace pt
