// Sound on SDL2_mixer's dummy device: sounds are made once by name and kept, sources play
// and stop on their own channels, music replaces music, and unknown names stay silent.
#include "platform/sdl/SdlAudio.hpp"

#include "HeadlessSdl.hpp"

#include <cmath>
#include <map>

namespace greenrow {
namespace {

class SdlAudioTest : public HeadlessSdl {
protected:
    std::map<std::string, int> made;
    SdlAudio::Provider provider = [this](std::string_view name,
                                         int rate) -> std::optional<SdlAudio::Pcm> {
        ++made[std::string(name)];
        if (name == "missing")
            return std::nullopt;
        // Two seconds of a quiet tone: long enough to still play when asked.
        SdlAudio::Pcm pcm;
        for (int i = 0; i < rate * 2; ++i) {
            const auto v = static_cast<std::int16_t>(3000.0 * std::sin(i * 0.05));
            pcm.samples.push_back(v);
            pcm.samples.push_back(v);
        }
        return pcm;
    };
};

TEST_F(SdlAudioTest, SourcesPlayAndStopOnTheirOwnChannelsAndMusicReplacesMusic) {
    SdlAudio audio(provider, &log);
    ASSERT_TRUE(audio.available());
    const AudioClip water{"regar", 2.0f};
    const AudioClip coin{"moneda", 2.0f};
    const AudioClip song{"cancion", 2.0f};
    const AudioClip otherSong{"vals", 2.0f};

    audio.play(1, water, 0.5f, false, false);
    audio.play(2, water, 1.0f, true, false);
    audio.play(3, coin, 1.0f, false, false);
    EXPECT_TRUE(audio.playing(1));
    EXPECT_TRUE(audio.playing(2));
    EXPECT_NE(audio.channelOf(1), audio.channelOf(2));
    EXPECT_EQ(made["regar"], 1);
    audio.stop(2);
    EXPECT_FALSE(audio.playing(2));
    EXPECT_TRUE(audio.playing(1));

    audio.play(10, song, 0.8f, true, true);
    EXPECT_EQ(audio.channelOf(10), SdlAudio::kMusicChannel);
    audio.play(11, otherSong, 0.8f, true, true);
    EXPECT_FALSE(audio.playing(10));
    EXPECT_EQ(audio.channelOf(11), SdlAudio::kMusicChannel);
    // Effects never land on the music's channel.
    audio.play(4, coin, 1.0f, false, false);
    EXPECT_NE(audio.channelOf(4), SdlAudio::kMusicChannel);
    EXPECT_TRUE(audio.playing(11));

    // Playing again cuts off what the source played, on whatever channel it gets.
    audio.play(1, coin, 1.0f, false, false);
    EXPECT_TRUE(audio.playing(1));
    EXPECT_EQ(made["moneda"], 1);
}

TEST_F(SdlAudioTest, UnknownSoundsAreSilentAndAskedForOnce) {
    SdlAudio audio(provider, &log);
    ASSERT_TRUE(audio.available());
    audio.play(1, AudioClip{"missing", 1.0f}, 1.0f, false, false);
    audio.play(1, AudioClip{"missing", 1.0f}, 1.0f, false, false);
    audio.setVolume(1, 0.5f);
    audio.stop(1);
    EXPECT_FALSE(audio.playing(1));
    EXPECT_EQ(made["missing"], 1);
    EXPECT_TRUE(log.contains("missing"));
}

} // namespace
} // namespace greenrow
