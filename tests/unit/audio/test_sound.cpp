// The five synthesised effects (pure arithmetic, no device) and the sound player's
// two lives: with audio running on the dummy driver, and silent without a device.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Environment.h"
#include "audio/SoundManager.h"
#include "audio/SoundSynth.h"
#include "audio/WavWriter.h"
#include "base/Random.h"
#include "platform/AudioDevice.h"

namespace {

// Sets an environment variable for one test and puts the old value back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        test_environment::set(name, value);
    }
    ~ScopedEnv() {
        if (old_) {
            test_environment::set(name_, old_->c_str());
        } else {
            test_environment::clear(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct EffectCase {
    Sound sound;
    std::size_t count;
    bool fades;  // all but the mystery ship's hum fade out to silence
    // Samples worked out independently, several chosen where a wrong rounding
    // (floor or nearest instead of cutting toward zero) would show.
    std::vector<std::pair<std::size_t, std::int16_t>> known;
};

void PrintTo(const EffectCase& effect, std::ostream* out) {
    *out << sound_name(effect.sound);
}

std::string case_name(const testing::TestParamInfo<EffectCase>& info) {
    return std::string(sound_name(info.param.sound));
}

const std::vector<EffectCase> TONES = {
    {Sound::Laser, 8000, true, {{0, 0}, {1, 1494}, {10, 9961}, {777, 5676}, {7998, 2}, {7999, 1}}},
    {Sound::Powerup, 12000, true, {{0, 0}, {1, 399}, {777, 5883}, {6000, 1049}, {11998, 0}}},
    {Sound::AlienLaser, 3000, true, {{0, 0}, {1, 4302}, {777, -1874}, {2998, -3}, {2999, -1}}},
    {Sound::Ufo, 25000, false, {{0, 0}, {1, 481}, {777, -3211}, {12500, 3889}, {24999, 5288}}},
};

class ToneEffect : public testing::TestWithParam<EffectCase> {};

}  // namespace

TEST_P(ToneEffect, HasItsLengthRangeEndingAndKnownSamples) {
    const EffectCase& effect = GetParam();
    Random random(1);
    const std::vector<std::int16_t> samples = synthesise_effect(effect.sound, random);
    ASSERT_EQ(samples.size(), effect.count);

    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GE(*low, -10000);
    EXPECT_LE(*high, 10000);

    if (effect.fades) {
        EXPECT_LE(std::abs(samples.back()), 1) << "a fade ends in silence";
    } else {
        // No fade: it stops abruptly, still loud.
        EXPECT_GE(std::abs(samples.back()), 3000);
        const auto tail_peak =
            std::max_element(samples.end() - 16, samples.end(),
                             [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GE(std::abs(*tail_peak), 5000);
    }
    for (const auto& [index, value] : effect.known) {
        EXPECT_EQ(samples.at(index), value) << "sample " << index;
    }
}

TEST_P(ToneEffect, DrawsNothingFromTheRandomSource) {
    Random used(42);
    Random fresh(42);
    synthesise_effect(GetParam().sound, used);
    EXPECT_EQ(used.real(), fresh.real());
}

INSTANTIATE_TEST_SUITE_P(Synth, ToneEffect, testing::ValuesIn(TONES), case_name);

TEST(ExplosionEffect, IsFadingNoiseWithOneFreshDrawPerSample) {
    Random random(7);
    const std::vector<std::int16_t> samples = synthesise_effect(Sound::Explosion, random);
    ASSERT_EQ(samples.size(), 15000u);

    Random replay(7);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double r = replay.real();
        const double fade = 1.0 - static_cast<double>(i) / 15000.0;
        ASSERT_EQ(samples[i],
                  static_cast<std::int16_t>(std::trunc((2.0 * r - 1.0) * 8000.0 * fade)))
            << "sample " << i;
        ASSERT_LE(std::abs(samples[i]), 8000.0 * fade) << "sample " << i;
    }
    // Exactly one draw per sample: the source is left where the replay is.
    EXPECT_EQ(random.real(), replay.real());
    EXPECT_LE(std::abs(samples.back()), 1);

    // Loud at the start, on both sides of zero.
    const auto [low, high] = std::minmax_element(samples.begin(), samples.begin() + 200);
    EXPECT_LT(*low, -4000);
    EXPECT_GT(*high, 4000);
}

TEST(ExplosionEffect, DiffersBetweenSeeds) {
    Random first(1);
    Random second(2);
    EXPECT_NE(synthesise_effect(Sound::Explosion, first),
              synthesise_effect(Sound::Explosion, second));
}

TEST(Sound, TheEffectsAreMadeInOrderUnderTheirOwnNames) {
    std::vector<std::string_view> names;
    for (const Sound sound : SOUND_EFFECTS) {
        names.push_back(sound_name(sound));
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"laser", "explosion", "powerup", "alien_laser",
                                                    "ufo"}));
}

TEST(SoundManager, KeepsTheSamplesItMadeWithTheNoiseFromItsOwnSeed) {
    // One draw of the game's source seeds the noise, whether or not audio starts.
    ScopedEnv driver("SDL_AUDIODRIVER", "kryndal_no_such_driver");
    Random random(3);
    Random predicted(3);
    testing::internal::CaptureStdout();
    const AudioDevice device(true, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
    const SoundManager sounds(random, device.output());
    testing::internal::GetCapturedStdout();
    Random noise(static_cast<std::uint64_t>(predicted.real() * 0x1p53));
    EXPECT_EQ(random.real(), predicted.real()) << "one draw, no more";
    for (const Sound sound : SOUND_EFFECTS) {
        EXPECT_EQ(sounds.samples(sound), synthesise_effect(sound, noise)) << sound_name(sound);
    }
}

TEST(SoundManager, WithoutAnAudioDeviceSaysSoOnceAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "kryndal_no_such_driver");
    Random random(3);
    {
        testing::internal::CaptureStdout();
        const AudioDevice device(true, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
        SoundManager sounds(random, device.output());
        const std::string printed = testing::internal::GetCapturedStdout();

        const std::string prefix = "Audio Initialization Failed: ";
        ASSERT_EQ(printed.rfind(prefix, 0), 0u) << printed;
        EXPECT_GT(printed.size(), prefix.size() + 1) << "the platform's own text follows";
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
        EXPECT_EQ(printed.back(), '\n');
        EXPECT_FALSE(sounds.enabled());

        testing::internal::CaptureStdout();
        sounds.play(Sound::Laser);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no retry, no second line";
        // No mixer was opened, so nothing can have been started.
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// What the fuzzer makes a game with, one game per input: closing an output would
// wait out its last buffer every time.
TEST(SoundManager, LeftWithoutOutputMakesTheSameEffectsAndOpensNothing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Random heard_random(5);
    Random unheard_random(5);
    const AudioDevice device(true, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
    const SoundManager heard(heard_random, device.output());
    {
        testing::internal::CaptureStdout();
        const AudioDevice left_alone(false, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
        SoundManager unheard(unheard_random, left_alone.output());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing to say: not a failure";
        EXPECT_FALSE(unheard.enabled());
        EXPECT_EQ(heard_random.real(), unheard_random.real()) << "the same one draw";
        for (const Sound sound : SOUND_EFFECTS) {
            EXPECT_EQ(unheard.samples(sound), heard.samples(sound)) << sound_name(sound);
        }
        const int playing = Mix_Playing(-1);
        unheard.play(Sound::Laser);
        unheard.play(Sound::Laser);
        EXPECT_EQ(unheard.requests(Sound::Laser), 2) << "asked for, as the rules asked";
        EXPECT_EQ(Mix_Playing(-1), playing) << "but never played";
    }
    // The heard player's output is the only one, and still open.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
}

class SoundManagerWithAudio : public testing::Test {
protected:
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    Random random_{11};
};

TEST_F(SoundManagerWithAudio, OpensQuietlyInTheEffectsFormat) {
    {
        testing::internal::CaptureStdout();
        const AudioDevice device(true, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
        SoundManager sounds(random_, device.output());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(sounds.enabled());

        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(format, AUDIO_S16LSB);
        EXPECT_EQ(channels, 1);
    }
    // Everything it started is stopped again.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SoundManagerWithAudio, PlaysEveryEffectOnItsOwnChannel) {
    const AudioDevice device(true, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
    SoundManager sounds(random_, device.output());
    ASSERT_TRUE(sounds.enabled());
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Even the shortest effect lasts 70 ms, far longer than these few calls.
    int started = 0;
    for (const Sound sound : SOUND_EFFECTS) {
        sounds.play(sound);
        EXPECT_EQ(Mix_Playing(-1), ++started) << sound_name(sound);
    }
    sounds.play(Sound::Laser);  // plays of one effect overlap
    EXPECT_EQ(Mix_Playing(-1), started + 1);
}

// The player drops each WAV image right after loading it; this holds only because
// the mixer keeps a decoded copy of its own.
TEST_F(SoundManagerWithAudio, MixerKeepsItsOwnCopyOfALoadedImage) {
    // Opened and closed around the test even when an assertion ends it early.
    struct OpenMixer {
        OpenMixer() {
            subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            mixer = subsystem && Mix_OpenAudio(44100, AUDIO_S16LSB, 1, 1024) == 0;
        }
        ~OpenMixer() {
            if (mixer) {
                Mix_CloseAudio();
            }
            if (subsystem) {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
        bool subsystem = false;
        bool mixer = false;
    } audio;
    ASSERT_TRUE(audio.mixer) << Mix_GetError();

    const std::vector<std::int16_t> samples = synthesise_effect(Sound::AlienLaser, random_);
    auto image = std::make_unique<std::vector<std::uint8_t>>(write_wav(samples, 44100));
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(image->data(), static_cast<int>(image->size())), 1),
        Mix_FreeChunk);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    std::fill(image->begin(), image->end(), std::uint8_t{0x55});
    image.reset();

    ASSERT_EQ(chunk->alen, 2 * samples.size());
    std::vector<std::int16_t> held;
    for (Uint32 at = 0; at < chunk->alen; at += 2) {
        held.push_back(static_cast<std::int16_t>(chunk->abuf[at] | chunk->abuf[at + 1] << 8));
    }
    EXPECT_EQ(held, samples);
}
