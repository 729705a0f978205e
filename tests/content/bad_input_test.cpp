// Packaged files that are broken or gone: each load gives nothing, the log says so once per
// file however often it is asked for (as a screen would every frame), and nothing crashes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/sdl_mixer_backend.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/ui/font.hpp"
#include "tests/content/content_files.hpp"
#include "tests/support/files.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

// Set while the globals are initialised, before the test builds its mixer, so that no sound
// hardware is needed. The 0 leaves a driver already chosen in the environment alone, and the comma
// makes the value true whatever setenv returns.
const bool dummy_driver = (::setenv("SDL_AUDIODRIVER", "dummy", 0), true);

enum class Kind { Wav, Ogg, Font, Png };

// The intact file from which each damaged copy is made.
std::filesystem::path packaged(Kind kind) {
    switch (kind) {
        case Kind::Wav:
            return testing::data_root() / "sound/Press SF.wav";
        case Kind::Ogg:
            return testing::data_root() / "sound/Track 1.ogg";
        case Kind::Font:
            return testing::data_root() / "Fonts/Nunito-Bold.ttf";
        case Kind::Png:
            return testing::data_root() / "Textures/mainui/empty.png";
    }
    return {};
}

// The bytes of a file of another kind, for a file swapped by mistake.
Kind other(Kind kind) {
    // The kinds trade places in pairs, wav with ttf and ogg with png, so a sound loader is handed
    // a font or a picture and the other way round, never a file it might accept.
    switch (kind) {
        case Kind::Wav:
            return Kind::Font;
        case Kind::Ogg:
            return Kind::Png;
        case Kind::Font:
            return Kind::Wav;
        case Kind::Png:
            return Kind::Ogg;
    }
    return kind;
}

// Missing differs from Emptied in that no file is written at all.
enum class Fault { Truncated, Emptied, Swapped, Missing };

TEST(BadPackagedFiles, GiveNothingAndOneWarningPerFile) {
    ASSERT_TRUE(dummy_driver);
    SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.is_open());
    testing::TempDir dir;
    // The mixer and the loader serve all sixteen combinations, so whatever they remember about a
    // failed file must be kept by file; the names, such as "truncated.wav", are distinct for that
    // reason.
    ThreadedTextureLoader textures(dir.path(), 1);
    const std::pair<Fault, const char*> faults[] = {{Fault::Truncated, "truncated"},
                                                    {Fault::Emptied, "emptied"},
                                                    {Fault::Swapped, "swapped"},
                                                    {Fault::Missing, "missing"}};
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Wav, "wav"}, {Kind::Ogg, "ogg"}, {Kind::Font, "ttf"}, {Kind::Png, "png"}};
    for (auto [fault, fault_name] : faults) {
        for (auto [kind, ext] : kinds) {
            const std::string name = std::string(fault_name) + "." + ext;
            SCOPED_TRACE(name);
            const auto file = dir.path() / name;
            std::string bytes = testing::read_file(packaged(kind));
            // Without this stop, an unreadable original would turn the truncated case into a
            // second emptied one and still pass.
            ASSERT_FALSE(bytes.empty()) << packaged(kind);
            if (fault == Fault::Truncated) bytes.resize(bytes.size() / 2);
            if (fault == Fault::Emptied) bytes.clear();
            if (fault == Fault::Swapped) bytes = testing::read_file(packaged(other(kind)));
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before the first load.
            if (fault != Fault::Missing) std::ofstream(file, std::ios::binary) << bytes;

            // Built anew for each combination, so the count below covers this file's warnings
            // only.
            LogCapture log;
            for (int frame = 0; frame < 3; ++frame) {
                switch (kind) {
                    case Kind::Wav:
                        EXPECT_EQ(mixer.load_sound(file), AudioBackend::NO_SOUND);
                        break;
                    case Kind::Ogg:
                        EXPECT_FALSE(mixer.load_music(file));
                        // Playing after a failed load must fail too and add no warning: the ogg
                        // case makes six calls in three rounds and still expects one line.
                        EXPECT_FALSE(mixer.play_music());
                        break;
                    case Kind::Font:
                        EXPECT_EQ(Font::open(file), nullptr);
                        break;
                    case Kind::Png:
                        // Pictures are asked for by name relative to the folder given to the
                        // loader; the other kinds take the full path.
                        EXPECT_EQ(textures.load_now(name), nullptr);
                        break;
                }
            }
            // Fatal on purpose, since the next line reads the first warning.
            ASSERT_EQ(log.warnings().size(), 1u);
            EXPECT_NE(log.warnings()[0].find(name), std::string::npos) << log.warnings()[0];
        }
    }
}

}  // namespace
}  // namespace pt
