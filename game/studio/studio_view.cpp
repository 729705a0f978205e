// View mode, the picture export and the studio's notice.
#include "engine/core/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/platform/export_folder.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/shot_names.hpp"
#include "game/studio/studio_screen.hpp"

namespace pt {

// ---- view mode ----------------------------------------------------------------------------------

void StudioScreen::_fade_ui(float to, std::function<void()> then) {
    // Without an interface or a tree nothing fades and then isn't called, so don't put work in it
    // that must happen regardless.
    Control* ui = _ui();
    if (!ui || !tree()) return;
    // Two running fades would both write the alpha, so the earlier one is ended first. Its
    // callback goes with it.
    if (_view_tween) _view_tween->kill();
    _view_tween = tree()->create_tween(this);
    // The fade starts from the alpha the interface has now, so a fade reversed halfway, say at
    // 0.4, goes from 0.4 to 1 without a jump.
    _view_tween->tween_property<float>([ui] { return ui->modulate().a; },
                                       [ui](float a) {
                                           Color m = ui->modulate();
                                           m.a = a;
                                           ui->set_modulate(m);
                                       },
                                       to, VIEW_FADE_SECONDS);
    if (then) _view_tween->tween_callback(std::move(then));
}

void StudioScreen::_on_view() {
    if (_viewing) return;
    // Set before the fade has run, so a press that reaches the stage during the fade already
    // leaves view mode.
    _viewing = true;
    // The interface is hidden after the fade, since hiding it earlier would cut the fade short.
    // Left shown at zero alpha, its controls would be invisible but still in front of the stage.
    _fade_ui(0.0f, [this] {
        if (Control* ui = _ui()) ui->set_shown(false);
    });
}

void StudioScreen::_exit_view() {
    _viewing = false;
    // The fade into view mode must not hide the interface after this.
    if (_view_tween) _view_tween->kill();
    // The interface must be shown before the fade, or the alpha would rise on a hidden control.
    if (Control* ui = _ui()) ui->set_shown(true);
    _fade_ui(1.0f, nullptr);
}

// ---- export -------------------------------------------------------------------------------------

std::filesystem::path StudioScreen::_shot_dir() const {
    // The folder choice is left to ShotNames; it gets the platform's export base and a way to
    // create folders.
    return ShotNames::shot_dir(
        export_base_folder(_services.platform().folders),
        [](const std::filesystem::path& p) { return Files::make_folders(p); });
}

std::string StudioScreen::_shot_name() const {
    return ShotNames::name(local_time());
}

PendingResult<bool> StudioScreen::_on_save_scene() {
    PendingResult<bool> done;
    // A second request during a capture is answered with false at once and doesn't wait for the
    // first.
    if (_saving_shot) {
        done.resolve(false);
        return done;
    }
    // Raised before the task starts and lowered by the guard in _capture_task. It covers the
    // capture only: once the save dialog is open, a new capture can begin.
    _saving_shot = true;
    start_task(_capture_task(done));
    return done;
}

Task StudioScreen::_capture_task(PendingResult<bool> done) {
    // The earlier visibility is remembered for each layer, so one that was already hidden stays
    // hidden afterwards.
    struct Layer {
        CanvasLayer* layer;
        bool was;
    };
    std::vector<Layer> hidden;
    const auto hide = [&](CanvasLayer* layer) {
        // The casts below give null for a missing layer or one of another type, and such a layer
        // is skipped.
        if (!layer) return;
        hidden.push_back({layer, layer->visible()});
        layer->set_visible(false);
    };
    hide(dynamic_cast<CanvasLayer*>(_interface_layer()));
    hide(&_services.overlay());
    hide(&_services.transition());
    // Put back however the capture ends, also when the screen goes first.
    class Restore {
    public:
        // Holds references to the list and the flag. The list is declared before the guard in the
        // coroutine, so it is destroyed after it and is still there when the destructor runs.
        Restore(std::vector<Layer>& layers, bool& saving) : _layers(layers), _saving(saving) {}
        Restore(const Restore&) = delete;
        ~Restore() {
            for (const Layer& l : _layers) l.layer->set_visible(l.was);
            _saving = false;
        }

    private:
        std::vector<Layer>& _layers;
        bool& _saving;
    };
    // An optional lets the guard be ended early by reset. If the task is destroyed while waiting,
    // its destructor does the same work.
    std::optional<Restore> restore;
    restore.emplace(hidden, _saving_shot);
    PendingResult<Image> frame;
    // One frame passes so that the layers hidden above are gone from the picture before the reader
    // is asked for one.
    co_await wait_frames(1);
    if (FrameReader* reader = FrameReader::of(tree())) {
        reader->read_next_frame([frame](Image image) { frame.resolve(std::move(image)); });
    } else {
        // Without a reader an empty image stands in, so the wait below still ends and
        // _export_image reports the failure.
        frame.resolve(Image());
    }
    const Image image = co_await frame;
    // The layers come back before the export, because its notice sits on the interface layer and
    // would otherwise be hidden.
    restore.reset();
    _export_image(image, done);
}

void StudioScreen::_export_image(const Image& image, PendingResult<bool>& done) {
    if (image.empty()) {
        _toast("Couldn't capture the scene");
        done.resolve(false);
        return;
    }
    const Platform& platform = _services.platform();
    // Where exports go through a dialog the player picks the file; elsewhere the picture goes
    // straight into the shot folder under a free name.
    if (exports_use_save_dialog(platform.device, platform.dialogs)) {
        // The picture is encoded before the dialog opens. The image is a reference that may not
        // outlast this call, while the callback needs the bytes later.
        const std::vector<std::uint8_t> png = encode_png(image);
        if (png.empty()) {
            _toast("Couldn't save the image");
            done.resolve(false);
            return;
        }
        FileDialogOptions options;
        options.mode = FileDialogMode::save_file;
        options.title = "Save image";
        options.file_name = _shot_name();
        options.filters = {"*.png ; PNG Images"};
        // The dialog can be answered after the screen is gone. The reference is checked before the
        // callback touches any member.
        NodeRef<Node> self(this);
        platform.dialogs.show(options, [this, self, bytes = png, done](const FileDialogAnswer& a) {
            if (!self.get()) return;
            // Cancelling resolves to false without a notice, since nothing went wrong.
            if (!a.chosen || a.paths.empty()) {
                done.resolve(false);
                return;
            }
            // The view covers the captured bytes without copying them; they live in the callback,
            // so they last through the write.
            const bool ok = Files::write_atomic(
                a.paths.front(),
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            _toast(ok ? "Saved!" : "Couldn't save the image");
            done.resolve(ok);
        });
        return;
    }
    const std::filesystem::path dir = _shot_dir();
    // The proposed name is checked against the files in the folder, so an earlier picture isn't
    // overwritten.
    const std::string name = ShotNames::free_name(
        _shot_name(), [&](const std::string& n) { return Files::exists(dir / n); });
    if (!save_png(image, dir / name)) {
        _toast("Couldn't save the image");
        done.resolve(false);
        return;
    }
    _toast("Saved to\n" + dir.string());
    done.resolve(true);
}

// ---- notice -------------------------------------------------------------------------------------

Label* StudioScreen::_build_toast() {
    Node* layer = _interface_layer();
    if (!layer) return nullptr;
    // One label serves all notices: it is made on the first call and found by name afterwards.
    if (auto* existing = dynamic_cast<Label*>(ButtonWiring::direct_child(*layer, "SaveToast")))
        return existing;
    auto* toast = layer->make<Label>("SaveToast");
    toast->hide();
    // Neither the label nor its box takes pointer input, so the controls under a notice stay
    // usable.
    toast->set_mouse_filter(MouseFilter::Ignore);
    toast->halign = HAlign::Center;
    toast->valign = VAlign::Center;
    toast->autowrap = true;
    if (auto font = UIStyle::font()) toast->set_font(font);
    toast->set_font_size(26);
    toast->text_colour = UIStyle::INK;
    // The page box behind the text.
    auto* box = toast->make<Panel>("Box");
    box->set_box("panel", UIStyle::page_box());
    box->set_preset(LayoutPreset::FullRect);
    box->set_mouse_filter(MouseFilter::Ignore);
    // A child is normally drawn over its parent; this puts the box behind the label's text.
    box->set_show_behind_parent(true);
    toast->set_min_size(TOAST_SIZE);
    toast->set_bounds(TOAST_HOME.x, TOAST_HOME.y, TOAST_SIZE.x, TOAST_SIZE.y);
    toast->set_z_index(POPUP_Z);
    return toast;
}

void StudioScreen::_toast(const std::string& msg) {
    Label* toast = _build_toast();
    if (!toast) return;
    toast->set_text(msg);
    // The bounds are set again for each message, so a size left by an earlier, longer text doesn't
    // carry over.
    toast->set_bounds(TOAST_HOME.x, TOAST_HOME.y, TOAST_SIZE.x, TOAST_SIZE.y);
    Color m = toast->modulate();
    m.a = 0;
    toast->set_modulate(m);
    toast->show();
    // The notice before this one may still be running, and its last step hides the label. It is
    // ended so that it can't hide the new message.
    if (_toast_tween) _toast_tween->kill();
    if (!tree()) return;
    const auto get = [toast] { return toast->modulate().a; };
    const auto set = [toast](float a) {
        Color c = toast->modulate();
        c.a = a;
        toast->set_modulate(c);
    };
    // The tween belongs to the label, whose raw pointer the lambdas hold.
    _toast_tween = tree()->create_tween(toast);
    // The steps run one after another: fade in, hold, fade out, then hide, so that an invisible
    // label isn't left shown.
    _toast_tween->tween_property<float>(get, set, 1.0f, TOAST_IN)
        .tween_interval(TOAST_HOLD)
        .tween_property<float>(get, set, 0.0f, TOAST_OUT)
        .tween_callback([toast] { toast->hide(); });
}

}  // namespace pt
