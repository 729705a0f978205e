#pragma once

// Stand-ins the editor tests share: a controller that counts undo snapshots and linked
// refreshes, and card entries of imported art (which needs no thumbnail bank).

#include <string>
#include <vector>

#include "engine/ui/control.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/editors/editor_hosts.hpp"

namespace pt::testing {

class CountingMenu : public Control, public EditorHistoryHost, public LinkedBoxesHost {
public:
    CountingMenu() : Control("MenuUI") {}
    int snapshots = 0;
    int linked_refreshes = 0;
    void _save_history_state() override { ++snapshots; }
    void _refresh_linked_boxes(const std::string&) override { ++linked_refreshes; }
};

// Entries "user:custom_assets/imp/e0", "e1", ...
inline std::vector<GachaAsset> imported_entries(int n) {
    std::vector<GachaAsset> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[static_cast<std::size_t>(i)].file_prefix =
            "user:custom_assets/imp/e" + std::to_string(i);
    }
    return out;
}

}  // namespace pt::testing
