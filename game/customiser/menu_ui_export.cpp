// The layer-sheet export of the sheet panel: the worn pieces as PNG pictures sharing one
// frame, into a new folder or ZIP file under the export root.

#include <cinttypes>

#include "engine/core/log.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/system_folders.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/time_source.hpp"
#include "engine/ui/button.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/figure_capture.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"
#include "game/shell/game_services.hpp"

namespace pt {

namespace {

// Exports the worn pieces category by category. A button starts _export_task, which settles the
// loading pieces, computes one frame and awaits _export_group for each non-empty category in turn.
// Each group captures its pieces and writes them through the run's shared writer and name set,
// then hands back its written and failed counts. The task adds these up and decides whether the
// output stays, which toast appears and whether the folder opens. ExportRun ties the spinner and
// the unfinished output to the task's lifetime.
std::string with_name(const char* format, const std::string& name) {
    std::string text(format);
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}

// A missing panel, or a box that is absent or not a button, counts as unticked.
bool ticked(const Node* panel, std::string_view name) {
    auto* box = panel ? dynamic_cast<BaseButton*>(panel->find_child(name)) : nullptr;
    return box && box->is_pressed();
}

std::vector<std::string> uids_of(const Json& items) {
    std::vector<std::string> out;
    for (const Json& item : items) out.push_back(get_string(item, "unique_id"));
    return out;
}

// Shows the spinner for one export and hides it once, however the export ends (also when the
// screen goes first); an unfinished export leaves nothing behind.
struct ExportRun {
    // May be null; the export then runs without a spinner.
    BusyIndicator* busy = nullptr;
    std::unique_ptr<ExportWriter> writer;
    bool finished = false;

    explicit ExportRun(BusyIndicator* b) : busy(b) {
        if (busy) busy->show_loading();
    }
    // Runs on each co_return of the task as well as when its frame is destroyed, so early exits
    // need no clean-up of their own.
    ~ExportRun() {
        if (writer && !finished) writer->discard();
        if (busy) busy->hide_loading();
    }
    // A copy would hide the spinner a second time.
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;
};

}  // namespace

std::string MenuUI::_unique_export_name(std::string_view base, ExportNames& used_names) {
    return SheetExport::unique_name(base, used_names);
}

// Without services the root is still worked out, from a device that is not mobile and has no
// system folders to offer.
std::filesystem::path MenuUI::_export_root() const {
    struct Desktop final : Device {
        bool is_mobile() const override { return false; }
    };
    struct NoFolders final : SystemFolders {
        std::optional<std::filesystem::path> pictures() const override { return {}; }
        std::optional<std::filesystem::path> documents() const override { return {}; }
    };
    if (!_services) return SheetExport::export_root(Desktop{}, NoFolders{});
    return SheetExport::export_root(_services->platform().device, _services->platform().folders);
}

void MenuUI::_wire_export_buttons() {
    static constexpr std::pair<std::string_view, std::string_view> buttons[] = {
        {"ExportLimbsBtn", "Limbs"}, {"ExportFaceBtn", "Face"},
        {"ExportHeadBtn", "Head"},   {"ExportClothingBtn", "Clothing"},
        {"ExportPropsBtn", "Props"}, {"ExportPetsBtn", "Pets"},
        {"ExportAllBtn", "All"}};
    Node* panel = get_node("../ProfileSheetUI");
    if (!panel) return;
    for (auto [name, category] : buttons) {
        // The handler runs long after this loop, so it keeps its own copy of the category.
        std::string cat(category);
        _wiring.connect_node(panel->find_child(name), &BaseButton::pressed, std::string(name),
                             *this, [this, cat] { _run_asset_export(cat); });
    }
}

// Checks for a figure before starting the task, so a press without one shows no spinner and makes
// no files.
void MenuUI::_run_asset_export(const std::string& category_name) {
    if (!figure()) {
        Log::warning("Export skipped: no character rig in the scene.");
        return;
    }
    start_task(_export_task(category_name));
}

// The name is taken by value because the task outlives the button handler's call across its waits.
Task MenuUI::_export_task(std::string category_name) {
    std::vector<std::string> extra;
    if (inventory) extra = inventory->keys();
    const Json groups = game->export_groups(extra);
    // Checked before anything is made, so an unknown name never leaves an empty export.
    const auto categories = SheetExport::categories_for(category_name, groups);
    if (!categories) {
        Log::warningf("Export: unknown category '%s'.", category_name.c_str());
        co_return;
    }
    // Created after the category check, so an unknown name never shows the spinner.
    ExportRun run(busy);
    const std::filesystem::path root = _export_root();
    Files::make_folders(root);
    const std::int64_t now = TimeSource::current().unix_seconds();
    // The category plus the Unix time in seconds: "Face" at second 1000 gives "Face_1000" under
    // the root.
    const std::filesystem::path base = root / (category_name + "_" + std::to_string(now));
    // Both boxes are read before the first wait, so ticking them during the export changes nothing
    // in this run.
    const Node* panel = get_node("../ProfileSheetUI");
    const bool zipped = ticked(panel, "ZipCheckBox");
    const bool merged = ticked(panel, "AssetCheckBox");

    int error = 0;
    // Without a factory the writer is null and the error stays 0, which ends in the same failure
    // toast as a factory that fails.
    run.writer = export_writer_factory ? export_writer_factory(base, zipped, &error) : nullptr;
    if (!run.writer) {
        if (zipped)
            Log::warningf("Export: could not create the ZIP file (error %d).", error);
        else
            Log::warningf("Export: could not create the export folder (error %d).", error);
        _notice_toast(with_name(NOTICE_EXPORT_FAILED, category_name));
        co_return;
    }

    // Pieces still loading would be missing from the pictures.
    NodeRef<CharacterRig> rig(figure());
    // The wait is bounded by SETTLE_FRAMES: a piece that never finishes loading can't hold up the
    // export. The rig is looked up again after each frame because it may go away meanwhile.
    for (int i = 0; i < SETTLE_FRAMES && rig.get() && rig.get()->loads_pending(); ++i)
        co_await wait_frames(1);
    CharacterRig* fig = rig.get();
    // The run is not marked finished here, so its destructor discards the output just created.
    if (!fig) co_return;
    const Json renderable = FigureCapture::renderable_items(*fig, _record());
    // Computed once and passed to each group, so the layers line up when stacked, whichever
    // category they come from.
    const RectF frame = SheetExport::frame_for(FigureCapture::content_corners(*fig, renderable),
                                               SheetExport::max_side_here());
    // Used only to learn whether the device limit cut the frame. If this one is 5000 wide and the
    // real one 4096, the warning is logged; the pictures still use the real frame.
    const RectF uncapped = SheetExport::frame_for(FigureCapture::content_corners(*fig, renderable),
                                                  SheetExport::MAX_FRAME_SIDE * 4);
    if (uncapped.size.x > frame.size.x || uncapped.size.y > frame.size.y)
        Log::warningf("Export: the pictures were cut to %d x %d, the largest this device draws.",
                      int(frame.size.x), int(frame.size.y));

    // Shared by all groups, so pieces in different categories don't take the same file name.
    ExportNames used;
    GroupResult total;
    for (ExportCategory& cat :
         SheetExport::assign(category_name, *categories, groups, renderable)) {
        if (cat.items.empty()) continue;
        // The group gets raw pointers to the writer and the name set, which live in this task's
        // frame. Awaiting the result before the next round keeps them alive while the group runs
        // and keeps writes in category order.
        PendingResult<GroupResult> part =
            _export_group(cat.name, std::move(cat.items), merged, zipped, run.writer.get(),
                          run.writer->path(), &used, frame);
        const GroupResult got = co_await part;
        total.written += got.written;
        total.failed += got.failed;
    }

    const bool closed = run.writer->close();
    // Set even when closing failed: from here on the counts below decide about discarding, not the
    // destructor.
    run.finished = true;
    // Pictures inside an unfinished ZIP are lost, so they move to the failed count: 5 written and
    // 1 failed become 0 and 6, which also makes the next step discard the output.
    if (!closed && total.written > 0) {
        Log::warningf("Export: the ZIP file could not be finished; %d pictures were lost.",
                      total.written);
        total.failed += total.written;
        total.written = 0;
    }
    if (total.written == 0) run.writer->discard();
    // A partial failure keeps what was written but doesn't open the folder: 3 written and 1 failed
    // logs "1 of 4" and shows the failure toast.
    if (total.failed > 0) {
        Log::warningf("Export: %d of %d pictures could not be written.", total.failed,
                      total.failed + total.written);
        _notice_toast(with_name(NOTICE_EXPORT_FAILED, category_name));
        co_return;
    }
    // Reached only with no failures, so nothing was drawn at all.
    if (total.written == 0) {
        _notice_toast(with_name(NOTICE_NOTHING_TO_EXPORT, category_name));
        co_return;
    }
    if (_services) _services->platform().opener.open_folder(root);
}

// Starts the group's task and returns a result that the task resolves later through its own
// handle. Off the tree no task is started, and the result is resolved at once with zero counts so
// the awaiting caller isn't left hanging.
PendingResult<MenuUI::GroupResult> MenuUI::_export_group(std::string cat, Json items,
                                                         bool is_merged, bool is_zipped,
                                                         ExportWriter* zip_packer,
                                                         std::filesystem::path export_path,
                                                         ExportNames* used_names, RectF frame) {
    PendingResult<GroupResult> out;
    if (!tree()) {
        out.resolve({});
        return out;
    }
    start_task(_export_group_task(std::move(cat), std::move(items), is_merged, is_zipped,
                                  zip_packer, std::move(export_path), used_names, frame, out));
    return out;
}

Task MenuUI::_export_group_task(std::string cat, Json items, bool is_merged, bool is_zipped,
                                ExportWriter* zip_packer, std::filesystem::path export_path,
                                ExportNames* used_names, RectF frame,
                                PendingResult<GroupResult> out) {
    GroupResult result;
    auto write = [&](const Image& picture, std::string_view base) {
        // An empty picture raises neither count, which is how an export can end with nothing to
        // show and no error.
        if (picture.empty()) return;  // nothing drawn: skipped without a word
        const std::string name = _unique_export_name(base, *used_names);
        if (_write_export_image(picture, name, is_zipped, zip_packer, export_path))
            ++result.written;
        else
            ++result.failed;
    };
    if (is_merged) {
        // All uids go into a single capture, so the category becomes one picture named after it.
        const std::vector<std::string> all = uids_of(items);
        const Image picture = co_await _capture_nodes_as_image(all, frame);
        write(picture, cat);
    } else {
        for (const Json& item : items) {
            // One uid per capture gives each piece its own picture, still placed in the shared
            // frame.
            const std::vector<std::string> one(1, get_string(item, "unique_id"));
            const Image picture = co_await _capture_nodes_as_image(one, frame);
            write(picture, SheetExport::piece_base(item, _record()));
        }
    }
    // Resolved even when writes failed, because _export_task waits for this before it can go on.
    out.resolve(result);
}

}  // namespace pt
