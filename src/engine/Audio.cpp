// Audio sources: playing state kept in game time, sound made by the platform's output.
#include "engine/Audio.hpp"

#include "engine/Scene.hpp"

namespace greenrow {

namespace {
// Tracks what each source plays by adding up frame time, and passes starts, stops and volume
// changes to the audio output if there is one. The playing state therefore advances without a
// device too. This counter gives each source the number by which the output tells it from the
// others.
std::uint64_t nextSourceId = 1;
}

void RecordingAudioOutput::play(std::uint64_t sourceId, const AudioClip& clip, float volume,
                                bool loop, bool) {
    played.push_back({sourceId, clip.name, volume, loop});
}

AudioSource::AudioSource() : id_(nextSourceId++) {}

void AudioSource::setClip(ClipRef clip) {
    if (clip == clip_)
        return;
    // Without this stop, the playing state and elapsed time of the old clip would carry over to
    // the new one.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!clip_)
        return;
    playing_ = true;
    elapsed_ = 0.0f;
    if (auto* out = services().audio)
        out->play(id_, *clip_, volume_, loop_, music_);
}

void AudioSource::stop() {
    // A clip that ran to its end has already cleared playing_, so no stop is sent for it.
    if (!playing_)
        return;
    playing_ = false;
    if (auto* out = services().audio)
        out->stop(id_);
}

bool AudioSource::isPlaying() const {
    // A clip of length 0 that does not loop reads as not playing straight after play(), before a
    // frame has run.
    return playing_ && clip_ && (loop_ || elapsed_ < clip_->length);
}

void AudioSource::setVolume(float volume) {
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (playing_)
        if (auto* out = services().audio)
            out->setVolume(id_, volume_);
}

void AudioSource::onFrame() {
    if (!playing_ || !clip_)
        return;
    elapsed_ += frameTime();
    if (!loop_ && elapsed_ >= clip_->length)
        playing_ = false;
}

} // namespace greenrow
