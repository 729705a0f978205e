/*
 * Keeps the state of a pretend sound device in plain fields that change only when called, so
 * nothing ends or loops with time. Music goes from load_music() to play_music();
 * music_reaches_end() then adds loops, which take_music_loops() hands over once. Sounds and
 * channels are addressed by their index in vectors that only grow here, so an id handed out
 * earlier keeps its meaning.
 */
#include "engine/platform/fake_audio_backend.hpp"

#include <system_error>

namespace pt {

namespace {

bool readable_file(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool FakeAudioBackend::load_music(const std::filesystem::path& path) {
    // The old track is dropped before the file check, so after a failed load play_music() has
    // nothing to start.
    _music_playing = false;
    _music_loops = 0;
    loaded_music.clear();
    if (!readable_file(path)) return false;
    loaded_music = path;
    return true;
}

bool FakeAudioBackend::play_music() {
    if (loaded_music.empty()) return false;
    _music_playing = true;
    _music_loops = 0;
    ++music_starts;
    return true;
}

void FakeAudioBackend::stop_music() {
    _music_playing = false;
    _music_loops = 0;
}

int FakeAudioBackend::take_music_loops() {
    // Reading empties the counter: after two loops the first call gives 2 and the next gives 0.
    const int loops = _music_loops;
    _music_loops = 0;
    return loops;
}

void FakeAudioBackend::music_reaches_end() {
    if (_music_playing) ++_music_loops;
}

AudioBackend::SoundId FakeAudioBackend::load_sound(const std::filesystem::path& path) {
    if (!readable_file(path)) return NO_SOUND;
    sounds.push_back(path);
    return static_cast<SoundId>(sounds.size() - 1);
}

int FakeAudioBackend::add_channels(int count) {
    // With 4 channels present, adding 3 returns 4 and makes 4 to 6 valid.
    const int first = channel_count();
    _channels.resize(_channels.size() + static_cast<std::size_t>(count));
    return first;
}

bool FakeAudioBackend::play_sound(int channel, SoundId sound) {
    if (channel < 0 || channel >= channel_count()) return false;
    if (sound < 0 || sound >= static_cast<SoundId>(sounds.size())) return false;
    Channel& c = _channels[channel];
    c.playing = true;
    c.sound = sound;
    ++c.start_count;
    channel_events.push_back("play " + std::to_string(channel));
    return true;
}

void FakeAudioBackend::stop_channel(int channel) {
    if (channel < 0 || channel >= channel_count()) return;
    Channel& c = _channels[channel];
    // Stopping an idle channel records nothing, so a "stop" event means a sound was cut.
    if (c.playing) channel_events.push_back("stop " + std::to_string(channel));
    c.playing = false;
}

bool FakeAudioBackend::channel_playing(int channel) const {
    return channel >= 0 && channel < channel_count() && _channels[channel].playing;
}

void FakeAudioBackend::set_channel_gain(int channel, float gain) {
    if (channel >= 0 && channel < channel_count()) _channels[channel].gain = gain;
}

void FakeAudioBackend::finish_channel(int channel) {
    if (channel >= 0 && channel < channel_count()) _channels[channel].playing = false;
}

}  // namespace pt
