#pragma once

#include <filesystem>

#include "engine/platform/device.hpp"
#include "engine/platform/file_dialog.hpp"
#include "engine/platform/system_folders.hpp"

namespace pt {

// Where exports go on a machine without a save dialog: the pictures folder, else the documents
// folder, else the per-user folder (Paths::user_root), always absolute. Callers add their own
// subfolder.
std::filesystem::path export_base_folder(const SystemFolders& folders);

// Exports go through the system's save dialog only on phones and tablets that offer one;
// everywhere else they are written straight into the export folder.
bool exports_use_save_dialog(const Device& device, const FileDialog& dialogs);

}  // namespace pt
