/*
 * Loads the player's settings at construction, then applies changes as they are made and writes
 * the whole file again. The public members hold the values; the setters change a member, pass it
 * on to the audio buses, the filter layer or the music, and save, so writing a member directly
 * does none of that. Music is chosen from the override or else from the screen's context, with
 * _current_track remembering what was started. The menu background has its own file, read afresh
 * on each call and laid over nodes that the caller passes in.
 */
#include "game/shell/settings.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/audio.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/shader_library.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/render/untrusted_image.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/collection_file.hpp"
#include "game/shell/screen_fit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pt {

namespace {

// A member read as its type, or nothing: a wrong type counts as absent.
std::optional<double> real_member(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Accepts integers and reals alike, cut towards zero: 2.9 gives 2 and -1.5 gives -1. Numbers
// outside the range of int count as absent, since converting them would not give a meaningful
// value.
std::optional<int> int_member(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return std::nullopt;
    // Only signed integers are taken here. Unsigned ones go on through double, which holds every
    // int exactly, so 3 stays 3 and 3000000000 is refused by the range check below.
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        const std::int64_t v = it->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(v);
    }
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < double(std::numeric_limits<int>::min()) ||
        v > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(std::trunc(v));
}

// NaN is tested first because it compares false with both limits and would come out of std::clamp
// unchanged.
double clamp_volume(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

int context_track(std::string_view context) {
    for (const auto& entry : Settings::CONTEXT_TRACKS)
        if (context == entry.context) return entry.track;
    return -1;
}

}  // namespace

// _file is built from the _folders member, not from the parameter, which has been moved from by
// then; this relies on _folders being declared before _file.
Settings::Settings(Audio& audio, Folders folders, TextureLoader* loader, ScreenFit* fit)
    : _audio(audio),
      _folders(std::move(folders)),
      _loader(loader),
      _fit(fit),
      _file(_folders.user_root / FILE_NAME) {
    // The buses come first because the effects below are added to SFX_BUS, and the volumes last
    // because they need the values from _read().
    _audio.buses().ensure(Audio::MUSIC_BUS);
    _audio.buses().ensure(Audio::SFX_BUS);
    for (const Effect& effect : SFX) {
        const std::filesystem::path file = _folders.data_root / effect.file;
        if (Files::exists(file)) _audio.add_effect(effect.key, file, Audio::SFX_BUS);
    }
    _read();
    _apply_volume(Audio::MUSIC_BUS, music_volume);
    _apply_volume(Audio::SFX_BUS, sfx_volume);
}

std::unique_ptr<CanvasLayer> Settings::make_filter() {
    auto layer = std::make_unique<CanvasLayer>("ColourblindFilter", FILTER_LAYER);
    auto* rect = layer->make<ColorRect>("Filter");
    rect->set_preset(LayoutPreset::FullRect);
    rect->set_mouse_filter(MouseFilter::Ignore);
    rect->material = ShaderLibrary::material(FILTER_SHADER);
    _filter = layer.get();
    _show_filter();
    return layer;
}

void Settings::_show_filter() {
    CanvasLayer* layer = _filter.get();
    if (!layer) return;
    // Without its shader the rectangle would hide the screen: then there is no filter.
    auto* rect = dynamic_cast<ColorRect*>(layer->find_child("Filter"));
    layer->set_visible(colourblind && rect && rect->material);
}

// A member that is absent or of the wrong type leaves the default in place: 0.8 for the volumes,
// -1 for the override, off for the filter. Nothing is clamped here, so an override of 9 is kept
// and play_music_for() turns it into silence.
void Settings::_read() {
    CollectionFile file(_file, CollectionFile::Shape::Object, JsonStyle::CompactInOrder);
    const Json doc = file.read();
    if (auto v = real_member(doc, "music_volume")) {
        music_volume = *v;
    } else if (auto old = real_member(doc, "volume")) {
        music_volume = *old;
    }
    if (auto v = real_member(doc, "sfx_volume")) sfx_volume = *v;
    track_override = int_member(doc, "track_override").value_or(-1);
    if (auto it = doc.find("colourblind"); it != doc.end() && it->is_boolean())
        colourblind = it->get<bool>();
}

bool Settings::_save() {
    Json doc = Json::object();
    doc["music_volume"] = music_volume;
    doc["sfx_volume"] = sfx_volume;
    doc["track_override"] = track_override;
    doc["colourblind"] = colourblind;
    CollectionFile file(_file, CollectionFile::Shape::Object, JsonStyle::CompactInOrder);
    // An unreadable file found now is kept aside rather than silently replaced.
    file.read();
    if (file.save(doc)) return true;
    Log::warningf("Settings: could not write %s", _file.string().c_str());
    return false;
}

void Settings::_apply_volume(std::string_view bus, double v) {
    // A stored volume above 1 stays as stored but never plays louder than 0 dB.
    _audio.set_bus_volume(bus, float(std::min(std::isnan(v) ? 0.0 : v, 1.0)));
}

bool Settings::set_music_volume(double v) {
    music_volume = clamp_volume(v);
    _apply_volume(Audio::MUSIC_BUS, music_volume);
    return _save();
}

bool Settings::set_sfx_volume(double v) {
    sfx_volume = clamp_volume(v);
    _apply_volume(Audio::SFX_BUS, sfx_volume);
    return _save();
}

// An override of -1 hands the choice back to the context table; 7 becomes 3, the last track. With
// an empty context the music playing now is left as it is.
bool Settings::set_track_override(int i, std::string_view active_context) {
    track_override = std::clamp(i, -1, 3);
    const bool saved = _save();
    if (!active_context.empty()) play_music_for(active_context);
    return saved;
}

bool Settings::reset_track_assignments(std::string_view active_context) {
    return set_track_override(-1, active_context);
}

bool Settings::set_colourblind(bool on) {
    colourblind = on;
    _show_filter();
    return _save();
}

std::string Settings::track_name(int i) {
    if (i < 0 || i >= int(TRACKS.size())) return "";
    const char* name = TRACKS[std::size_t(i)].name;
    return name && *name ? name : "Track " + std::to_string(i + 1);
}

void Settings::play_music_for(std::string_view context) {
    const int t = track_override >= 0 ? track_override : context_track(context);
    if (t < 0 || t >= int(TRACKS.size())) {
        stop_music();
        return;
    }
    // The same track is left running instead of starting over: without an override, going from
    // "settings" to "credits", both track 1, makes no break. If the track has stopped by itself,
    // it is started again.
    if (t == _current_track && _audio.music().is_playing()) return;
    const std::filesystem::path file = _folders.data_root / TRACKS[std::size_t(t)].file;
    if (Files::exists(file) && _audio.music().play(file)) {
        _current_track = t;
    } else {
        // A track that cannot be played ends the previous one too, so the last screen's music does
        // not run on.
        stop_music();
    }
}

void Settings::stop_music() {
    _audio.music().stop();
    _current_track = -1;
}

void Settings::play_sfx(std::string_view sound) {
    _audio.play_effect(sound);
}

Json Settings::menu_bg_config() const {
    CollectionFile file(_folders.user_root / MENU_BG_FILE, CollectionFile::Shape::Object);
    return file.read();
}

TextureRef Settings::_menu_picture(const std::string& path) const {
    // "user:..." only inside the per-user folder; "data:..." or a plain relative path only
    // inside the data folder. Anything else is a picture that cannot be loaded.
    std::optional<StoredPath> stored = Paths::parse_stored(path);
    if (!stored) {
        if (!PathGuard::is_safe_relative(path)) return nullptr;
        stored = StoredPath{Folder::Data, path};
    }
    if (stored->folder == Folder::User) {
        auto file = PathGuard::resolve(_folders.user_root, stored->relative);
        if (!file || !Files::exists(*file)) return nullptr;
        // The player's own file: the bounded decoder, with its caps.
        DecodeResult decoded = decode_untrusted_image_file(*file);
        return decoded.ok() ? Texture::create(std::move(decoded.image)) : nullptr;
    }
    return _loader ? _loader->load_now(stored->relative) : nullptr;
}

void Settings::apply_menu_background(const std::vector<Node*>& layers) {
    const Json config = menu_bg_config();
    std::vector<std::string> paths;
    // An entry that is not a string still takes its place in the list, so that paths and colours
    // stay matched to the layers by index.
    if (auto it = config.find("layers"); it != config.end() && it->is_array())
        for (const Json& p : *it) paths.push_back(p.is_string() ? p.get<std::string>() : "");
    if (paths.empty()) paths.push_back(MENU_BG_DEFAULT);
    std::vector<std::string> colours;
    if (auto it = config.find("applied_colours"); it != config.end() && it->is_array())
        for (const Json& c : *it) colours.push_back(c.is_string() ? c.get<std::string>() : "");
    const Vector2 scale{float(real_member(config, "sx").value_or(1.0)),
                        float(real_member(config, "sy").value_or(1.0))};
    const Vector2 offset{float(real_member(config, "ox").value_or(0.0)),
                         float(real_member(config, "oy").value_or(0.0))};

    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto* node = layers[i] ? layers[i]->as_node2d() : nullptr;
        if (!node || node->is_queued_for_deletion()) continue;
        // Layers beyond the listed paths are hidden: with 4 layers and 2 paths, the last two go.
        if (i >= paths.size()) {
            node->hide();
            continue;
        }
        node->show();
        if (TextureRef picture = _menu_picture(paths[i])) {
            if (auto* ui = dynamic_cast<Picture*>(node)) {
                ui->texture = picture;
            } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                sprite->set_texture(picture);
            }
        }
        std::optional<Color> tint = i < colours.size() ? parse_colour(colours[i]) : std::nullopt;
        node->set_modulate(tint.value_or(Color::white()));
        if (auto* control = dynamic_cast<Control*>(node)) {
            const Vector2 size = control->size();
            // The pivot is the middle, so the picture scales evenly to all sides: a 400 x 200
            // control scales about (200, 100).
            control->set_pivot(size * 0.5f);
            control->set_scale(scale);
            // Where a fitted home is stored, the offset is added to that and not to the present
            // position, so applying the same file twice does not move the picture twice.
            const Vector2 home =
                control->key_or<Vector2>(ScreenFit::BG_HOME, control->rect().position);
            control->set_bounds(RectF(home + offset, size));
        }
    }
    // Runs last because the fit reads a background's pan as its position minus its stored home,
    // and the positions are only now set.
    if (_fit) _fit->refit_backgrounds();
}

}  // namespace pt
