/*
 * Replaces the sound folder's contents, rendering each song on its own thread while the calling
 * thread writes the button sounds. A song goes from its loop to an interleaved WAV in the work
 * folder, then through the external encoder to an Ogg. Threads share read-only inputs plus one
 * result flag per song; the flags are read after the joins, to name failures and choose the exit
 * code.
 */
#include "tools/soundgen/generate.hpp"

#include <cstdlib>
#include <iostream>
#include <thread>
#include <vector>

#include "tools/soundgen/sfx.hpp"
#include "tools/soundgen/songs.hpp"
#include "tools/soundgen/wav.hpp"

namespace soundgen {

namespace {

// Single-quotes a shell argument. An inner quote closes the string, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool make_track(const Song& song, const std::filesystem::path& work,
                const std::filesystem::path& sound, const std::string& sox) {
    const Loop loop = render(song);
    std::vector<float> interleaved(loop.frames() * 2);
    for (std::size_t i = 0; i < loop.frames(); ++i) {
        interleaved[2 * i] = loop.l[i];
        interleaved[2 * i + 1] = loop.r[i];
    }
    const auto wav = work / (song.name + ".wav");
    if (!write_wav(wav, interleaved, 2)) return false;
    const auto ogg = sound / (song.name + ".ogg");
    const std::string cmd =
        quoted(sox) + " -R -V1 " + quoted(wav.string()) + " -C 4 " + quoted(ogg.string());
    return std::system(cmd.c_str()) == 0;
}

}  // namespace

int generate(const std::filesystem::path& out, const std::filesystem::path& work,
             const std::string& sox) {
    const auto sound = out / "sound";
    std::error_code ec;
    std::filesystem::remove_all(sound, ec);
    std::filesystem::create_directories(sound, ec);
    std::filesystem::create_directories(work, ec);

    const auto& all = songs();
    // char, not bool: vector<bool> packs flags together, so threads setting neighbouring ones
    // would race.
    std::vector<char> ok(all.size(), 0);
    std::vector<std::thread> jobs;
    for (std::size_t i = 0; i < all.size(); ++i)
        jobs.emplace_back([&, i] { ok[i] = make_track(all[i], work, sound, sox); });
    bool good = true;
    for (const auto& e : effects()) good &= write_wav(sound / (e.name + ".wav"), e.samples, 1);
    for (auto& j : jobs) j.join();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!ok[i]) std::cerr << "soundgen: could not make " << all[i].name << "\n";
        good &= bool(ok[i]);
    }
    return good ? 0 : 1;
}

}  // namespace soundgen
