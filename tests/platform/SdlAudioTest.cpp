// Sound on SDL2_mixer's dummy device: sounds are made once by name and kept, sources play
// and stop on their own channels, music replaces music, streamed music is made only as the
// device asks for it and ends when its stream does, unknown names stay silent, and each
// kind is heard at the player's level, silence costing no mixing.
#include "platform/sdl/SdlAudio.hpp"

#include "HeadlessSdl.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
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

TEST_F(SdlAudioTest, OpenedLaterMusicAskedForBeforeStartsThenAndEffectsAreNotHeard) {
    const AudioClip song{"cancion", 2.0f};
    const AudioClip otherSong{"vals", 2.0f};
    const AudioClip coin{"moneda", 2.0f};
    struct Case {
        const char* what;
        std::function<void(SdlAudio&)> before;
        std::uint64_t playing; // the source playing music once open, 0 for none
    };
    const Case cases[] = {
        {"music", [&](SdlAudio& a) { a.play(10, song, 0.8f, true, true); }, 10},
        {"the last music asked for",
         [&](SdlAudio& a) {
             a.play(10, song, 0.8f, true, true);
             a.play(11, otherSong, 0.5f, true, true);
         },
         11},
        {"music stopped before",
         [&](SdlAudio& a) {
             a.play(10, song, 0.8f, true, true);
             a.stop(10);
         },
         0},
        {"the music's source playing an effect instead",
         [&](SdlAudio& a) {
             a.play(10, song, 0.8f, true, true);
             a.play(10, coin, 1.0f, false, false);
         },
         0},
    };
    for (const Case& c : cases) {
        SdlAudio audio(provider, &log, {}, SdlAudio::Opening::Later);
        EXPECT_FALSE(audio.available()) << c.what;
        c.before(audio);
        audio.play(3, coin, 1.0f, false, false);
        audio.open();
        ASSERT_TRUE(audio.available()) << c.what;
        EXPECT_FALSE(audio.playing(3)) << c.what << ": an effect from before is not heard";
        for (const std::uint64_t source : {10, 11})
            EXPECT_EQ(audio.channelOf(source), source == c.playing ? SdlAudio::kMusicChannel : -1)
                << c.what;
    }
}

TEST_F(SdlAudioTest, StreamedMusicIsMadeAsTheDeviceAsksAndEndsWithItsStream) {
    // "corta" ends after a tenth of a second; "larga" goes on.
    std::map<std::string, std::shared_ptr<std::atomic<std::size_t>>> read;
    SdlAudio audio(provider, &log, [&](std::string_view name, int rate, bool) -> SdlAudio::Stream {
        if (name != "corta" && name != "larga")
            return {};
        auto count = std::make_shared<std::atomic<std::size_t>>(0);
        read[std::string(name)] = count;
        const std::size_t length = name == "corta" ? static_cast<std::size_t>(rate / 10) : ~0u;
        return [count, length](std::int16_t* out, std::size_t frames) {
            const std::size_t n = std::min(frames, length - std::min(length, count->load()));
            std::fill(out, out + n * 2, std::int16_t{1000});
            count->fetch_add(n);
            return n;
        };
    });
    ASSERT_TRUE(audio.available());
    auto waitFor = [](auto done) {
        for (int i = 0; i < 200 && !done(); ++i)
            SDL_Delay(5);
        return done();
    };
    audio.play(10, AudioClip{"larga", 64.0f}, 0.8f, false, true);
    EXPECT_EQ(audio.channelOf(10), SdlAudio::kMusicChannel);
    EXPECT_TRUE(waitFor([&] { return read["larga"]->load() > 0; }));
    // Made a buffer at a time, never whole.
    EXPECT_LT(read["larga"]->load(), static_cast<std::size_t>(audio.sampleRate()));
    EXPECT_EQ(made.count("larga"), 0u);

    // Another piece replaces it; one that ends stops playing.
    audio.play(11, AudioClip{"corta", 0.1f}, 0.8f, false, true);
    EXPECT_FALSE(audio.playing(10));
    EXPECT_TRUE(audio.playing(11));
    EXPECT_TRUE(waitFor([&] { return !audio.playing(11); }));
    EXPECT_EQ(read["corta"]->load(), static_cast<std::size_t>(audio.sampleRate() / 10));

    // Stopped, it is read no more; music with no stream plays whole on the music channel.
    audio.play(12, AudioClip{"larga", 64.0f}, 0.8f, false, true);
    audio.stop(12);
    EXPECT_FALSE(audio.playing(12));
    audio.play(13, AudioClip{"cancion", 2.0f}, 0.8f, false, true);
    EXPECT_EQ(audio.channelOf(13), SdlAudio::kMusicChannel);
    EXPECT_EQ(made["cancion"], 1);
}

TEST_F(SdlAudioTest, LevelsScaleEachKindAndSilenceIsNeitherMadeNorMixed) {
    const AudioClip song{"cancion", 2.0f};
    const AudioClip coin{"moneda", 2.0f};
    auto waitFor = [](auto done) {
        for (int i = 0; i < 100 && !done(); ++i)
            SDL_Delay(5);
        return done();
    };
    // Music whole on its channel, and streamed.
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed);
        auto streamedFrames = std::make_shared<std::atomic<std::size_t>>(0);
        SdlAudio::StreamProvider streams;
        if (streamed)
            streams = [streamedFrames](std::string_view, int, bool) -> SdlAudio::Stream {
                return [streamedFrames](std::int16_t* out, std::size_t frames) {
                    std::fill(out, out + frames * 2, std::int16_t{1000});
                    streamedFrames->fetch_add(frames);
                    return frames;
                };
            };
        SdlAudio audio(provider, &log, streams);
        ASSERT_TRUE(audio.available());
        audio.play(10, song, 0.5f, true, true);
        audio.play(1, coin, 1.0f, true, false);
        EXPECT_EQ(audio.heardVolume(10), 64);

        // Each kind at its level times each source's own volume, playing sounds at once.
        audio.setLevel(SoundKind::Music, 0.5f);
        EXPECT_EQ(audio.heardVolume(10), 32);
        EXPECT_EQ(audio.heardVolume(1), 128);
        audio.setLevel(SoundKind::Effects, 0.25f);
        EXPECT_EQ(audio.heardVolume(1), 32);
        audio.play(2, coin, 0.5f, false, false);
        EXPECT_EQ(audio.heardVolume(2), 16);

        // Silent music plays on unheard; streamed, none of it is made meanwhile. A change of
        // volume then is kept for later.
        audio.setLevel(SoundKind::Music, 0.0f);
        EXPECT_EQ(audio.channelOf(10), SdlAudio::kMusicChannel);
        EXPECT_EQ(audio.heardVolume(10), 0);
        audio.setVolume(10, 0.25f);
        EXPECT_EQ(audio.heardVolume(10), 0);
        if (streamed) {
            SDL_Delay(60); // a buffer asked for before the level fell is made to the end
            const std::size_t before = streamedFrames->load();
            SDL_Delay(150);
            EXPECT_EQ(streamedFrames->load(), before);
        }
        // Silent effects are cut off and not started.
        audio.setLevel(SoundKind::Effects, 0.0f);
        EXPECT_FALSE(audio.playing(1));
        EXPECT_FALSE(audio.playing(2));
        audio.play(3, coin, 1.0f, false, false);
        EXPECT_FALSE(audio.playing(3));

        audio.setLevel(SoundKind::Music, 1.0f);
        EXPECT_EQ(audio.heardVolume(10), 32);
        if (streamed) {
            const std::size_t before = streamedFrames->load();
            EXPECT_TRUE(waitFor([&] { return streamedFrames->load() > before; }));
        }
        // Muting is level 0, unmuting the whole level.
        audio.setMuted(SoundKind::Effects, false);
        audio.play(3, coin, 1.0f, false, false);
        EXPECT_EQ(audio.heardVolume(3), 128);
        audio.setMuted(SoundKind::Music, true);
        EXPECT_EQ(audio.heardVolume(10), 0);
    }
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
