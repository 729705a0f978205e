/*
 * Picks the export folder by trying the system folders in turn, and decides when a save dialog is
 * used instead.
 */
#include "engine/platform/export_folder.hpp"

#include <system_error>

#include "engine/resources/paths.hpp"

namespace pt {

std::filesystem::path export_base_folder(const SystemFolders& folders) {
    if (auto pictures = folders.pictures()) return *pictures;
    if (auto documents = folders.documents()) return *documents;
    const std::filesystem::path user = Paths::user_root();
    // With an error_code, a failed conversion does not throw and the user folder is returned
    // unchanged.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(user, ec);
    return ec ? user : absolute;
}

bool exports_use_save_dialog(const Device& device, const FileDialog& dialogs) {
    return device.is_mobile() && dialogs.offers(FileDialogMode::save_file);
}

}  // namespace pt
