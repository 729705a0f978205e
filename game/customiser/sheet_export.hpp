#pragma once

// The layer-sheet export's arithmetic: which categories a press exports and which worn items
// each holds, the shared frame every picture of one export uses, the pictures' file names and
// where exports go. No nodes: the screen feeds it the figure's numbers.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/painter.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class Device;
class SystemFolders;

// The names one export has handed out: each base's use count, and every file name given, so a
// base that reads like a counted name ("Layer 2") never takes a name twice.
struct ExportNames {
    std::map<std::string, int> counts;
    std::set<std::string> files;
};

struct ExportCategory {
    std::string name;
    Json items = Json::array();  // the worn items it writes, in record order
};

class SheetExport {
public:
    static constexpr float START_FRAME_ORIGIN = -768.0f;
    static constexpr float START_FRAME_SIZE = 1536.0f;
    static constexpr float FRAME_MARGIN = 64.0f;
    static constexpr int MAX_FRAME_SIDE = 8192;
    static constexpr const char* OTHER = "Other";
    static constexpr const char* FALLBACK_NAME = "Layer";

    static RectF start_frame() {
        return {START_FRAME_ORIGIN, START_FRAME_ORIGIN, START_FRAME_SIZE, START_FRAME_SIZE};
    }
    // The start frame widened to hold the corners grown by the margin, each side capped at
    // `max_side` (the smaller of 8192 and the renderer's largest texture) with the top-left
    // corner kept. No corners: the start frame.
    static RectF frame_for(const std::vector<Vector2>& corners, int max_side = MAX_FRAME_SIDE);
    // The longest side a capture may have on this machine: 8192, or less when the renderer's
    // textures are smaller.
    static int max_side_here();

    // The categories a press exports, in order; nothing for a name no category answers to.
    static std::optional<std::vector<std::string>> categories_for(std::string_view pressed,
                                                                  const Json& groups);
    // Shares the renderable items out: each goes to the first listed category whose types hold
    // its piece type; for "All", what is left over goes to a last category "Other".
    static std::vector<ExportCategory> assign(std::string_view pressed,
                                              const std::vector<std::string>& categories,
                                              const Json& groups, const Json& renderable);

    // The file name's base of one piece: its piece type, the owner's for a generated piece.
    static std::string piece_base(const Json& item, const Json& record);
    // Characters no file system takes become "-", surrounding blanks go, blank gives "Layer".
    static std::string clean_base(std::string_view base);
    // "<base>.png" at its first use in this export, "<base> <n>.png" at its n-th; a count
    // whose name was already given is passed over.
    static std::string unique_name(std::string_view base, ExportNames& used);

    // Phones and tablets: the per-user "Exports"; elsewhere the pictures (else documents)
    // folder's "PipaTavi/Exports", else the per-user "Exports".
    static std::filesystem::path export_root(const Device& device, const SystemFolders& folders);
};

}  // namespace pt
