#pragma once

#include "engine/platform/fake_audio_backend.hpp"
#include "engine/platform/fake_clipboard.hpp"
#include "engine/platform/fake_device.hpp"
#include "engine/platform/fake_file_dialog.hpp"
#include "engine/platform/fake_folder_opener.hpp"
#include "engine/platform/fake_photo_picker.hpp"
#include "engine/platform/fake_screen_keyboard.hpp"
#include "engine/platform/fake_system_folders.hpp"
#include "engine/platform/platform.hpp"

namespace pt {

// A desktop with no system dialogs, no photo picker, no picture or document folders and a
// silent sound device; tests change the public fakes to act out other machines.
class FakePlatform {
public:
    FakePlatform() : audio(sound_device) {}
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Platform platform() {
        return {audio,   clipboard, keyboard,
                device,  folders,   opener,
                dialogs, notices,   photo_picker_present ? &photo_picker : nullptr};
    }
    void update() { audio.update(); }

    FakeAudioBackend sound_device;
    Audio audio;
    FakeClipboard clipboard;
    FakeScreenKeyboard keyboard;
    FakeDevice device;
    FakeSystemFolders folders;
    FakeFolderOpener opener;
    FakeFileDialog dialogs;
    AppNotices notices;
    FakePhotoPicker photo_picker;
    bool photo_picker_present = false;
};

}  // namespace pt
