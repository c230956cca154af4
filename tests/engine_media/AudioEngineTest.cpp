/*
 * Exercises the audio engine on real files: short generated tones, one file that is not audio, and
 * names that do not exist. The fixture puts them in a temporary folder, makes that the search path
 * and collects log lines, so tests use relative names and can count messages. Nothing is listened
 * to; results are read from the engine's state, its loaded-file checks and its list of recorded
 * events. The engine is a singleton, so it is reset before and after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/AudioEngine.h"

using engine::AudioEngine;
using engine::AudioEvent;
namespace fs = std::filesystem;

namespace {

// Writes the lowest byte first, as WAV headers require, whatever the host's byte order. 22050 is
// 0x5622, so with 4 bytes it comes out as 22 56 00 00.
void putLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Half a second of a 440 Hz tone, mono 16-bit PCM: small, and every SDL_mixer build decodes it.
void writeTone(const fs::path& path) {
    constexpr std::uint32_t kRate = 22050;
    std::vector<std::int16_t> samples(kRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Multiplying from the left keeps the sum in floating point; i / kRate on its own would be
        // an integer division giving 0. The peak of 8000 stays well inside the 16-bit range.
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / kRate));
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out the 8 bytes up to and including itself: 44 header bytes less 8 is
    // 36, plus 22050 bytes of samples.
    putLittle(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame, bits per sample. The byte rate and frame size follow from mono
    // 16-bit and must change with it.
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);
    putLittle(out, 1, 2);
    putLittle(out, kRate, 4);
    putLittle(out, kRate * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    out << "data";
    putLittle(out, dataBytes, 4);
    // The samples are copied as they lie in memory, which matches the format on a little-endian
    // host.
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("quillmoor-audio-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "bgm");
        fs::create_directories(m_dir / "se");
        writeTone(m_dir / "bgm/title.wav");
        writeTone(m_dir / "bgm/shop.wav");
        writeTone(m_dir / "se/click.wav");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test loads it.
        std::ofstream(m_dir / "se/broken.wav") << "this is not a sound";
        engine::FileUtils::getInstance().setSearchPaths({m_dir.string()});
        // The sink is a plain function with a context pointer, so the lambda captures nothing and
        // gets the fixture through self. Each line is copied into m_log, because a string_view
        // does not own its text.
        engine::setLogSink([](std::string_view line,
                              void* self) { static_cast<AudioEngineTest*>(self)->m_log.emplace_back(line); },
                           this);
        audio().reset();
    }

    void TearDown() override {
        // The engine is reset while its files still exist. The sink must be removed before the
        // fixture dies, or later log lines would be written through a dangling pointer.
        audio().reset();
        engine::setLogSink(nullptr, nullptr);
        fs::remove_all(m_dir);
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    int logLinesMentioning(const std::string& text) const {
        int count = 0;
        // Adds 1 for each line containing the text, however often it occurs in that line.
        for (const auto& line : m_log) count += line.find(text) != std::string::npos;
        return count;
    }

    fs::path m_dir;
    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(AudioEngineTest, HeadlessRunHasTheDummyDevice) {
    EXPECT_TRUE(audio().hasDevice());
}

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop) {
    audio().playBackgroundMusic("bgm/title.wav", true);
    EXPECT_EQ(audio().currentMusic(), "bgm/title.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    audio().pauseBackgroundMusic();
    EXPECT_EQ(audio().musicState(), AudioEngine::MusicState::Paused);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    audio().resumeBackgroundMusic();
    EXPECT_EQ(audio().musicState(), AudioEngine::MusicState::Playing);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    audio().stopBackgroundMusic();
    EXPECT_EQ(audio().musicState(), AudioEngine::MusicState::Stopped);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().isMusicLoaded("bgm/title.wav")) << "stopping keeps the data for the next play";

    // The argument true also drops the loaded data, and it works on music that has already
    // stopped.
    audio().stopBackgroundMusic(true);
    EXPECT_FALSE(audio().isMusicLoaded("bgm/title.wav"));
}

TEST_F(AudioEngineTest, ResumeWithoutPauseDoesNotStartStoppedMusic) {
    audio().playBackgroundMusic("bgm/title.wav", true);
    audio().stopBackgroundMusic();
    // Resume acts only on the paused state; stopped music needs a new play call even though its
    // data is still loaded.
    audio().resumeBackgroundMusic();
    EXPECT_EQ(audio().musicState(), AudioEngine::MusicState::Stopped);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, SwitchingMusicReplacesTheCurrentPiece) {
    audio().preloadBackgroundMusic("bgm/title.wav");
    audio().preloadBackgroundMusic("bgm/shop.wav");
    audio().playBackgroundMusic("bgm/title.wav", true);
    audio().playBackgroundMusic("bgm/shop.wav", false);
    EXPECT_EQ(audio().currentMusic(), "bgm/shop.wav");
    // Two preloads and two plays make four events, so the switch adds no stop event of its own.
    // Index 3 is the second play.
    ASSERT_EQ(audio().events().size(), 4u);
    EXPECT_EQ(audio().events()[3].kind, AudioEvent::Kind::PlayMusic);
    EXPECT_FALSE(audio().events()[3].loop);
}

TEST_F(AudioEngineTest, MissingMusicIsOneLogLineAndSilence) {
    audio().playBackgroundMusic("bgm/absent.mp3", true);
    // The repeated request must not log again, so a screen that keeps asking for a missing piece
    // does not flood the log.
    audio().playBackgroundMusic("bgm/absent.mp3", true);
    EXPECT_EQ(audio().currentMusic(), "bgm/absent.mp3") << "the request is still recorded";
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(logLinesMentioning("bgm/absent.mp3"), 1);
}

TEST_F(AudioEngineTest, UndecodableFilesAreLoggedNotFatal) {
    audio().preloadEffect("se/broken.wav");
    EXPECT_FALSE(audio().isEffectLoaded("se/broken.wav"));
    // This file exists but cannot be decoded. Playing it returns -1 instead of a handle, and the
    // failure already logged by the preload is not reported twice.
    EXPECT_EQ(audio().playEffect("se/broken.wav"), -1);
    EXPECT_EQ(logLinesMentioning("se/broken.wav"), 1);
}

TEST_F(AudioEngineTest, EffectsRecordPitchPanAndGain) {
    audio().preloadEffect("se/click.wav");
    EXPECT_TRUE(audio().isEffectLoaded("se/click.wav"));
    // The arguments after the file are loop, pitch, pan and gain. Their values all differ, so a
    // mix-up between them would show in the recorded event.
    EXPECT_GE(audio().playEffect("se/click.wav", false, 1.0f, -0.5f, 0.25f), 0);
    const auto played = audio().playedEffects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "se/click.wav");
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(played[0].pan, -0.5f);
    EXPECT_FLOAT_EQ(played[0].gain, 0.25f);
}

TEST_F(AudioEngineTest, AnEffectNotPreloadedIsLoadedOnFirstPlay) {
    EXPECT_FALSE(audio().isEffectLoaded("se/click.wav"));
    EXPECT_GE(audio().playEffect("se/click.wav"), 0);
    EXPECT_TRUE(audio().isEffectLoaded("se/click.wav"));
}

TEST_F(AudioEngineTest, UnloadingAnEffectThatIsSoundingIsSafe) {
    // Looping keeps the effect sounding when its data is dropped on the next line, and the second
    // unload then has nothing left to drop.
    ASSERT_GE(audio().playEffect("se/click.wav", true), 0);
    audio().unloadEffect("se/click.wav");
    EXPECT_FALSE(audio().isEffectLoaded("se/click.wav"));
    audio().unloadEffect("se/click.wav");
    EXPECT_GE(audio().playEffect("se/click.wav"), 0) << "an unloaded effect loads again when played";
}

TEST_F(AudioEngineTest, PreloadAndUnloadOrderIsRecorded) {
    // One good file, one missing and one undecodable: the events record what was requested, not
    // what succeeded. The three unloads therefore follow the three preloads at index 3 + i.
    const std::vector<std::string> files = {"se/click.wav", "se/absent.wav", "se/broken.wav"};
    for (const auto& file : files) audio().preloadEffect(file);
    for (const auto& file : files) audio().unloadEffect(file);
    ASSERT_EQ(audio().events().size(), 6u);
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(audio().events()[i].kind, AudioEvent::Kind::PreloadEffect);
        EXPECT_EQ(audio().events()[i].file, files[i]);
        EXPECT_EQ(audio().events()[3 + i].kind, AudioEvent::Kind::UnloadEffect);
        EXPECT_EQ(audio().events()[3 + i].file, files[i]);
    }
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float asked;
        float kept;
    };
    // Values outside 0 to 1 are pulled to the nearer end. 0.3 must come back unchanged, so the
    // engine has to keep the float itself: stored in the mixer's 128 steps it would return as
    // 38/128, about 0.297.
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.3f, 0.3f}, Case{0.7f, 0.7f},
                          Case{1.0f, 1.0f}, Case{2.5f, 1.0f}}) {
        audio().setBackgroundMusicVolume(c.asked);
        audio().setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.kept) << c.asked;
    }
}
