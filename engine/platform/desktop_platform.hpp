#pragma once

#include "engine/platform/platform.hpp"
#include "engine/platform/sdl_clipboard.hpp"
#include "engine/platform/sdl_device.hpp"
#include "engine/platform/sdl_mixer_backend.hpp"
#include "engine/platform/sdl_screen_keyboard.hpp"
#include "engine/platform/xdg_folder_opener.hpp"
#include "engine/platform/xdg_system_folders.hpp"
#include "engine/platform/zenity_file_dialog.hpp"

namespace pt {

// The real facilities of a Linux desktop. Create it after SDL's video part is up (the
// clipboard and text input need it); the audio device is opened here.
class DesktopPlatform {
public:
    DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Platform platform();
    // Once a frame: counts the music's loops, answers finished dialogs, reaps finished openers.
    void update();

private:
    SdlMixerBackend _sound_device;
    Audio _audio;
    SdlClipboard _clipboard;
    SdlScreenKeyboard _keyboard;
    SdlDevice _device;
    XdgSystemFolders _folders;
    XdgFolderOpener _opener;
    ZenityFileDialog _dialogs;
    AppNotices _notices;
};

}  // namespace pt
