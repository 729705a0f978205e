// The shell's settings file of fuzzed bytes, read as the game starts. Every value is typed or
// its default (a file that is no record gives all four defaults, and is kept aside as ".bad",
// byte for byte, at the first save); the buses never play above 0 dB; the values read, saved
// by a setter, read back the same at the next start, and that start saves the same bytes.
#include "engine/platform/audio.hpp"
#include "engine/platform/fake_audio_backend.hpp"
#include "engine/resources/files.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/shell/settings.hpp"

#include <cmath>

namespace {

using namespace pt;

struct Values {
    double music, sfx;
    int track;
    bool colourblind;
    bool operator==(const Values&) const = default;
};

Values values_of(const Settings& s) {
    return {s.music_volume, s.sfx_volume, s.track_override, s.colourblind};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeAudioBackend* device = new FakeAudioBackend();
    static Audio* audio = new Audio(*device);
    // The sound effects come from the data folder, which has nothing to do with the file.
    const Settings::Folders folders{fuzz::scratch_folder() / "settings-data",
                                    fuzz::scratch_folder() / "settings-user"};
    Files::make_folders(folders.user_root);
    const fuzz::FuzzedFile file(folders.user_root / Settings::FILE_NAME, fuzz::as_text(data, size));
    Values read;
    {
        Settings settings(*audio, folders);
        read = values_of(settings);
        FUZZ_CHECK(std::isfinite(read.music) && std::isfinite(read.sfx));
        if (!file.usable()) {
            const Values defaults{Settings::DEFAULT_VOLUME, Settings::DEFAULT_VOLUME, -1, false};
            FUZZ_CHECK(read == defaults);
        }
        for (std::string_view bus : {Audio::MUSIC_BUS, Audio::SFX_BUS}) {
            FUZZ_CHECK(audio->buses().find(bus)->volume_db <= 0.0f);
        }
        FUZZ_CHECK(settings.set_colourblind(settings.colourblind));
    }
    file.check_kept_aside();
    const std::optional<std::string> written = Files::read(file.path());

    Settings again(*audio, folders);
    FUZZ_CHECK(values_of(again) == read);
    FUZZ_CHECK(again.set_colourblind(again.colourblind));
    FUZZ_CHECK(Files::read(file.path()) == written);
    return 0;
}
