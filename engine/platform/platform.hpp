#pragma once

#include "engine/platform/app_notices.hpp"
#include "engine/platform/audio.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/file_dialog.hpp"
#include "engine/platform/folder_opener.hpp"
#include "engine/platform/photo_picker.hpp"
#include "engine/platform/screen_keyboard.hpp"
#include "engine/platform/system_folders.hpp"

namespace pt {

// Every facility of the machine, each behind its interface, as handed to the services.
// DesktopPlatform fills it with the real ones, FakePlatform with fakes for tests.
struct Platform {
    Audio& audio;
    Clipboard& clipboard;
    ScreenKeyboard& keyboard;
    Device& device;
    SystemFolders& folders;
    FolderOpener& opener;
    FileDialog& dialogs;
    AppNotices& notices;
    PhotoPicker* photo_picker;  // none on desktop
};

}  // namespace pt
