#pragma once

#include "engine/core/canvas_layer.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class Audio;
class CanvasLayer;
class Node;
class ScreenFit;
class TextureLoader;

// The player's settings (settings.json in the per-user folder), the music of each screen, the
// three button sounds, the colour-blind filter and the main menu's background for other
// screens. Values read from the file are typed (a wrong type counts as absent) and kept as
// read; the setters clamp. Buses never go above 0 dB.
class Settings {
public:
    struct Track {
        const char* name;
        const char* file;
    };
    static constexpr std::array<Track, 4> TRACKS = {{{"Track 1", "sound/Track 1.ogg"},
                                                     {"Track 2", "sound/Track 2.ogg"},
                                                     {"Track 3", "sound/Track 3.ogg"},
                                                     {"Track 4", "sound/Track 4.ogg"}}};
    struct ContextTrack {
        const char* context;
        int track;
    };
    static constexpr std::array<ContextTrack, 5> CONTEXT_TRACKS = {
        {{"intro", 0}, {"settings", 1}, {"studio", 2}, {"menu", 3}, {"credits", 1}}};
    struct Effect {
        const char* key;
        const char* file;
    };
    static constexpr std::array<Effect, 3> SFX = {{{"press", "sound/Press SF.wav"},
                                                   {"back", "sound/Back SF.wav"},
                                                   {"special", "sound/Special SF.wav"}}};
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* MENU_BG_FILE = "menu_bg.json";
    static constexpr const char* MENU_BG_DEFAULT = "data/Backgrounds/bg2.png";
    static constexpr const char* FILTER_SHADER = "colourblind";
    static constexpr int FILTER_LAYER = 128;
    static constexpr double DEFAULT_VOLUME = 0.8;

    struct Folders {
        std::filesystem::path data_root;
        std::filesystem::path user_root;
    };

    // Makes sure of the buses and the effect players and reads the file; writes nothing.
    // `loader` loads packaged pictures of the menu background; `fit` refits backgrounds.
    Settings(Audio& audio, Folders folders, TextureLoader* loader = nullptr,
             ScreenFit* fit = nullptr);

    // The colour-blind filter's layer, made hidden; the caller puts it under the tree's root.
    std::unique_ptr<CanvasLayer> make_filter();
    CanvasLayer* filter() const { return _filter.get(); }

    double music_volume = DEFAULT_VOLUME;
    double sfx_volume = DEFAULT_VOLUME;
    int track_override = -1;
    bool colourblind = false;

    void play_music_for(std::string_view context);
    void stop_music();
    // Each setter clamps, applies and saves; false when the file could not be written.
    bool set_music_volume(double v);
    bool set_sfx_volume(double v);
    bool set_track_override(int i, std::string_view active_context = "");
    bool reset_track_assignments(std::string_view active_context = "");
    bool set_colourblind(bool on);
    static std::string track_name(int i);
    void play_sfx(std::string_view sound);
    int current_track() const { return _current_track; }

    Json menu_bg_config() const;
    // Dresses background picture nodes (entries may be null) from menu_bg.json.
    void apply_menu_background(const std::vector<Node*>& layers);

    const std::filesystem::path& file_path() const { return _file; }

private:
    void _read();
    bool _save();
    void _apply_volume(std::string_view bus, double v);
    void _show_filter();
    TextureRef _menu_picture(const std::string& path) const;

    Audio& _audio;
    Folders _folders;
    TextureLoader* _loader;
    ScreenFit* _fit;
    std::filesystem::path _file;
    NodeRef<CanvasLayer> _filter;
    int _current_track = -1;
};

}  // namespace pt
