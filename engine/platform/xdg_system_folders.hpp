#pragma once

#include <string>
#include <string_view>

#include "engine/platform/system_folders.hpp"

namespace pt {

// The folders named in the XDG user-dirs file ("user-dirs.dirs"). A folder counts as none when
// the file is missing, names none, names it in a form other than "$HOME/..." or "/...", or
// names the home folder itself (which is how a folder is switched off there).
class XdgSystemFolders : public SystemFolders {
public:
    // $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs) and $HOME, read now.
    static XdgSystemFolders from_environment();
    XdgSystemFolders(std::filesystem::path config_file, std::filesystem::path home);

    std::optional<std::filesystem::path> pictures() const override;
    std::optional<std::filesystem::path> documents() const override;

    // The folder of `key` ("XDG_PICTURES_DIR") in the text of a user-dirs file; the last line
    // naming the key wins.
    static std::optional<std::filesystem::path> parse(std::string_view text, std::string_view key,
                                                      const std::filesystem::path& home);

    const std::filesystem::path& config_file() const { return _config_file; }

private:
    std::optional<std::filesystem::path> _read(std::string_view key) const;

    std::filesystem::path _config_file;
    std::filesystem::path _home;
};

}  // namespace pt
