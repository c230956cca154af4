/*
 * Drives the music and effects manager and compares what the audio engine recorded with what the
 * player should hear. Calls go in through audio(), reach the engine as events and come back as
 * short lines through heard(). Fades move only while frames() updates the Director's scheduler, so
 * no test waits on real time. The manager, the engine, the user defaults and the log sink are
 * shared by the whole process, so the fixture resets them before and after each test. Settings can
 * be planted with store(), which goes round the manager and so brings no click and no change of
 * music.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/media/AudioEngine.h"
#include "kit/AudioManager.h"

using engine::AudioEngine;
using engine::AudioEvent;
namespace fs = std::filesystem;

namespace {

// The player's record as short lines: "music bgm/title.mp3 loop", "stop", "pause", "resume", "se FILE".
std::vector<std::string> heard() {
    std::vector<std::string> lines;
    for (const AudioEvent& event : AudioEngine::getInstance().events()) {
        switch (event.kind) {
            case AudioEvent::Kind::PlayMusic:
                lines.push_back("music " + event.file + (event.loop ? " loop" : " once"));
                break;
            case AudioEvent::Kind::StopMusic:
                lines.push_back("stop");
                break;
            case AudioEvent::Kind::PauseMusic:
                lines.push_back("pause");
                break;
            case AudioEvent::Kind::ResumeMusic:
                lines.push_back("resume");
                break;
            case AudioEvent::Kind::PlayEffect:
                lines.push_back("se " + event.file);
                break;
            // Other kinds of event leave no line, so the exact comparisons below cover just these
            // five.
            default:
                break;
        }
    }
    return lines;
}

// Frames of the game loop: the fades advance with the Director's scheduler.
void frames(float seconds, float frame = 1.0f / 60) {
    // The small slack absorbs the rounding error that builds up in t. After 60 steps of 1/60 the
    // sum may lie a hair under 1, and without the slack a 61st update would run. A length that is
    // no whole number of frames is rounded up: 0.1 s gives 6 frames, 0.02 s gives 2.
    for (float t = 0; t < seconds - 1e-4f; t += frame)
        engine::Director::getInstance()->getScheduler()->update(frame);
}

// The engine's level at this moment, with the fade in it. The manager's getMusicVolume() gives the
// level the fades lead to.
float musicLevel() {
    return AudioEngine::getInstance().getBackgroundMusicVolume();
}

class AudioManagerTest : public ::testing::Test {
  protected:
    // The writable path has to be set before the reload, so that the settings are read from this
    // empty directory and not from the last test's.
    void SetUp() override {
        // The process id keeps test programs that run side by side apart. An earlier run may have
        // had the same id, so its leftovers are removed first.
        m_dir = fs::temp_directory_path() / ("quillmoor-audiomanager-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        engine::UserDefault::getInstance().reload();
        // The lambda captures nothing and gets the fixture through the pointer. TearDown must take
        // the sink out again, or a later log line would be added to the vector of a destroyed
        // fixture.
        engine::setLogSink([](std::string_view line,
                              void* self) { static_cast<AudioManagerTest*>(self)->m_log.emplace_back(line); },
                           this);
        // The engine is reset after the manager, so events and levels left by either are gone when
        // the test begins.
        AudioManager::resetInstance();
        AudioEngine::getInstance().reset();
    }

    void TearDown() override {
        AudioManager::resetInstance();
        AudioEngine::getInstance().reset();
        engine::setLogSink(nullptr, nullptr);
        fs::remove_all(m_dir);
    }

    static AudioManager* audio() { return AudioManager::getInstance(); }
    // Changes a stored setting without telling the manager. The manager reads the setting when it
    // is next called, so this also works in the middle of a test while music plays.
    static void store(const char* key, int value) {
        engine::UserDefault::getInstance().setIntegerForKey(key, value);
    }
    // Empties the record only: the music that is playing and the settings stay as they are.
    static void forget() { AudioEngine::getInstance().clearEvents(); }

    fs::path m_dir;
    // Filled by the log sink, one entry for each line logged since SetUp.
    std::vector<std::string> m_log;
};

}  // namespace

// The first call builds the manager and the second gets the same one, so the line appears once. It
// is matched exactly as the constructor spells it.
TEST_F(AudioManagerTest, TheConstructorWritesItsLogLine) {
    audio();
    audio();
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "AudioManager constractor"), 1);
}

// With nothing stored the setting reads as 1, so a new player hears sound. Values such as 2 and -1
// are read back unchanged but play nothing, because the manager compares with 1 and does not
// merely test for nonzero.
TEST_F(AudioManagerTest, OnlyOneCountsAsOn) {
    struct Case {
        std::optional<int> stored;
        int read;
        bool plays;
    };
    for (const Case& c : {Case{std::nullopt, 1, true}, Case{1, 1, true}, Case{0, 0, false}, Case{2, 2, false},
                          Case{-1, -1, false}}) {
        const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        // Each case gets a directory named after its value, such as "absent" or "-1". A value
        // stored by the case before can then not be read by this one.
        engine::FileUtils::getInstance().setWritablePath((m_dir / label).string());
        engine::UserDefault::getInstance().reload();
        AudioManager::resetInstance();
        AudioEngine::getInstance().reset();
        if (c.stored) {
            store("bgmKey", *c.stored);
            store("seKey", *c.stored);
        }
        EXPECT_EQ(audio()->getBgm(), c.read) << label;
        EXPECT_EQ(audio()->getSe(), c.read) << label;
        audio()->playBgm("bgm/title.mp3", true);
        audio()->clickSe();
        const auto expected = c.plays
                                  ? std::vector<std::string>{"music bgm/title.mp3 loop", "se se/click.mp3"}
                                  : std::vector<std::string>{};
        EXPECT_EQ(heard(), expected) << label;
    }
}

// A repeated request for the piece already playing adds no line. The second of frames after each
// change lets the old piece fade out, since the next one reaches the engine only then.
TEST_F(AudioManagerTest, TheCurrentPieceIsNotRestarted) {
    audio()->playBgm("bgm/title.mp3", true);
    audio()->playBgm("bgm/title.mp3", true);
    frames(1);
    audio()->playBgm("bgm/shop.mp3", true);
    frames(1);
    // The loop flag comes from this request and not from the title's earlier one, so the last line
    // says "once".
    audio()->playBgm("bgm/title.mp3", false);
    frames(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"music bgm/title.mp3 loop", "music bgm/shop.mp3 loop",
                                                 "music bgm/title.mp3 once"}));
    EXPECT_EQ(audio()->getNowBgm(), "bgm/title.mp3");
}

// While music is off, playBgm only remembers the piece and its loop flag. Switching on starts it
// at once, as nothing is sounding that would have to fade out first, and the click follows.
TEST_F(AudioManagerTest, MusicAskedForWhileOffPlaysWhenSwitchedOn) {
    store("bgmKey", 0);
    audio()->playBgm("bgm/shop.mp3", true);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(audio()->getNowBgm(), "bgm/shop.mp3");
    audio()->setBgm(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"music bgm/shop.mp3 loop", "se se/click.mp3"}));
}

// setBgm(0) stores the setting and clicks but leaves the engine's music alone. A caller who wants
// silence has to call stopBgm() as well, and before it.
TEST_F(AudioManagerTest, SwitchingOffAloneDoesNotSilenceThePlayingMusic) {
    audio()->playBgm("bgm/title.mp3", true);
    forget();
    audio()->setBgm(0);
    EXPECT_EQ(heard(), std::vector<std::string>{"se se/click.mp3"});
    EXPECT_EQ(AudioEngine::getInstance().musicState(), AudioEngine::MusicState::Playing);
}

TEST_F(AudioManagerTest, TheSettingsWindowMusicSwitchSequence) {
    // What the settings windows do on each press of the music switch, in their order.
    const auto press = [] {
        if (audio()->getBgm() == 1) {
            // The stop must come first: stopBgm() does nothing once the setting is off, so in the
            // other order the music would go on.
            audio()->stopBgm();
            audio()->setBgm(0);
        } else {
            // Switching on already starts the remembered piece. The playBgm() after it asks for
            // the same piece and is ignored, which is why one music line is expected and not two.
            audio()->setBgm(1);
            audio()->playBgm(audio()->getNowBgm(), true);
        }
        // setBgm() has clicked once already, so each press is heard as two clicks.
        audio()->clickSe();
    };
    audio()->playBgm("bgm/title.mp3", true);
    forget();

    press();
    EXPECT_EQ(heard(), (std::vector<std::string>{"stop", "se se/click.mp3", "se se/click.mp3"}));
    EXPECT_EQ(audio()->getBgm(), 0);
    EXPECT_EQ(AudioEngine::getInstance().musicState(), AudioEngine::MusicState::Stopped);
    forget();

    press();
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"music bgm/title.mp3 loop", "se se/click.mp3", "se se/click.mp3"}));
    EXPECT_EQ(audio()->getBgm(), 1);
    EXPECT_EQ(AudioEngine::getInstance().currentMusic(), "bgm/title.mp3");
}

TEST_F(AudioManagerTest, EffectsSwitchClicksOnlyWhenSwitchedOn) {
    store("seKey", 0);
    audio()->clickSe();
    audio()->playSe("se/attack.mp3");
    EXPECT_TRUE(heard().empty());
    // The setting is stored before the click is tried, so the click that confirms the switch is
    // heard. Switching off again stays silent, unlike the music switch, which clicks both ways.
    audio()->setSe(1);
    EXPECT_EQ(heard(), std::vector<std::string>{"se se/click.mp3"});
    forget();
    audio()->setSe(0);
    EXPECT_TRUE(heard().empty());
}

TEST_F(AudioManagerTest, EffectsPlayOnceAtNeutralPitchPanAndGain) {
    audio()->playSe("se/attack.mp3");
    // heard() shows only the file of an effect, so its parameters are read from the engine's own
    // list. The size check ends the test on failure because element 0 is read next.
    const auto played = AudioEngine::getInstance().playedEffects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(played[0].gain, 1.0f);
}

TEST_F(AudioManagerTest, PauseResumeAndStopActOnlyWhileMusicIsOn) {
    audio()->playBgm("bgm/title.mp3", true);
    audio()->pauseBgm();
    audio()->resumeBgm();
    // Turned off without a stop, so the title is still sounding when the three calls come. None of
    // them reaches the engine, and the record ends at the first "resume".
    store("bgmKey", 0);
    audio()->pauseBgm();
    audio()->resumeBgm();
    audio()->stopBgm();
    EXPECT_EQ(heard(), (std::vector<std::string>{"music bgm/title.mp3 loop", "pause", "resume"}));
}

TEST_F(AudioManagerTest, SettingsAreWrittenThrough) {
    audio()->setBgm(0);
    audio()->setSe(0);
    // The reload drops the values held in memory, so the reads below show what was written to
    // disk. Their default is 1, so a key that was never written would fail the test.
    engine::UserDefault::getInstance().reload();
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("bgmKey", 1), 0);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("seKey", 1), 0);
}

// The options window's levels and the settings' switches are one setting: a switch is 0 or the last level.
TEST_F(AudioManagerTest, ALevelOfZeroIsTheSwitchOffAndTheSwitchBringsTheLastLevelBack) {
    // These are the loudnesses at full level. A chosen level takes a share of them: level 40 gives
    // music 0.3 * 0.4 = 0.12.
    audio()->setFullVolumes(0.3f, 0.7f);
    EXPECT_EQ(audio()->getBgmLevel(), AudioManager::kFullLevel) << "full until a level is chosen";
    audio()->playBgm("bgm/title.mp3", true);

    audio()->setBgmLevel(40);
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0.3f * 0.4f) << "what the fades scale";
    // Level 0 also stops the music, which setBgm(0) alone does not do.
    audio()->setBgmLevel(0);
    EXPECT_EQ(audio()->getBgm(), 0) << "the settings' switch shows off";
    EXPECT_EQ(audio()->getBgmLevel(), 0);
    EXPECT_EQ(AudioEngine::getInstance().musicState(), AudioEngine::MusicState::Stopped);

    // The 0 was not kept as the last level, so the switch returns to 40 and not to silence or to
    // full.
    audio()->toggleBgm();
    EXPECT_EQ(audio()->getBgmLevel(), 40) << "switched on at the level last chosen";
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0.3f * 0.4f);

    audio()->setBgm(0);
    forget();
    // Coming from off, a level above 0 starts the remembered piece as setBgm(1) would, but without
    // its click.
    audio()->setBgmLevel(70);
    EXPECT_EQ(audio()->getBgm(), 1) << "a level above 0 switches on";
    EXPECT_EQ(heard(), std::vector<std::string>{"music bgm/title.mp3 loop"}) << "no click while dragging";
}

TEST_F(AudioManagerTest, EffectLevelsScaleTheGameVolumeAndAreRemembered) {
    audio()->setFullVolumes(0.3f, 0.7f);
    // Half of the full effects volume: 0.7 * 0.5 = 0.35. The engine gets it directly, with no
    // fade.
    audio()->setSeLevel(50);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), 0.35f);
    audio()->setSeLevel(0);
    EXPECT_EQ(audio()->getSe(), 0);
    audio()->setSeLevel(250);
    EXPECT_EQ(audio()->getSeLevel(), AudioManager::kFullLevel) << "clamped";

    audio()->setSeLevel(20);
    // A new manager and reloaded settings stand for the next start of the game. The full volumes
    // are handed in again, and the stored level 20 then gives 0.7 * 0.2 = 0.14.
    AudioManager::resetInstance();
    engine::UserDefault::getInstance().reload();
    audio()->setFullVolumes(0.3f, 0.7f);
    EXPECT_EQ(audio()->getSeLevel(), 20) << "the next start keeps it";
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), 0.7f * 0.2f);
}

// --- fades between pieces, on the game loop's clock ---

TEST_F(AudioManagerTest, TheFirstPieceStartsAtOnceAndComesUpFromSilence) {
    // Nothing is playing yet, so there is no fade-out to wait for: the engine gets the piece
    // within this call, at level 0.
    audio()->playBgm("bgm/title.mp3", true);
    EXPECT_EQ(heard(), std::vector<std::string>{"music bgm/title.mp3 loop"});
    EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
    frames(AudioManager::kFadeInSeconds / 2);
    EXPECT_NEAR(musicLevel(), 0.5f, 0.05f);
    // The extra 0.05 s is three frames, enough to carry the fade past its end despite rounding.
    frames(AudioManager::kFadeInSeconds / 2 + 0.05f);
    EXPECT_FLOAT_EQ(musicLevel(), 1.0f);
    EXPECT_FALSE(audio()->isFading());
}

TEST_F(AudioManagerTest, AChangeOfMusicFadesTheOldPieceOutBeforeTheNewOneStarts) {
    audio()->playBgm("bgm/title.mp3", true);
    frames(1);
    forget();
    // The manager's answer and the engine's differ from here until the fade-out ends: getNowBgm()
    // names the shop piece while the engine still plays the title.
    audio()->playBgm("bgm/shop.mp3", true);
    EXPECT_EQ(audio()->getNowBgm(), "bgm/shop.mp3") << "what the screen asked for, at once";
    EXPECT_TRUE(heard().empty()) << "the title still sounds, fading";
    frames(AudioManager::kFadeOutSeconds / 2);
    EXPECT_NEAR(musicLevel(), 0.5f, 0.05f);
    EXPECT_EQ(AudioEngine::getInstance().currentMusic(), "bgm/title.mp3");
    // Just over one frame more than the fade-out needs. The shop music has then started but has
    // had hardly any time to rise, hence the level under 0.2.
    frames(AudioManager::kFadeOutSeconds / 2 + 0.02f);
    EXPECT_EQ(heard(), std::vector<std::string>{"music bgm/shop.mp3 loop"});
    EXPECT_LT(musicLevel(), 0.2f) << "the shop music starts from silence";
    frames(AudioManager::kFadeInSeconds);
    EXPECT_FLOAT_EQ(musicLevel(), 1.0f);
}

TEST_F(AudioManagerTest, ASecondChangeDuringAFadeWinsAndGoingBackBringsTheOldPieceUpAgain) {
    audio()->playBgm("bgm/title.mp3", true);
    frames(1);
    forget();
    audio()->playBgm("bgm/shop.mp3", true);
    // Six frames, so the shop music is still waiting for the title to fade. The next request takes
    // its place, and the shop piece never reaches the engine.
    frames(0.1f);
    audio()->playBgm("bgm/debt.mp3", true);
    frames(AudioManager::kFadeOutSeconds + AudioManager::kFadeInSeconds);
    EXPECT_EQ(heard(), std::vector<std::string>{"music bgm/debt.mp3 loop"});
    forget();

    audio()->playBgm("bgm/title.mp3", true);
    frames(AudioManager::kFadeOutSeconds / 2);
    // The debt music is still the engine's piece halfway through its fade-out. Asking for it again
    // cancels the pending title and turns the fade upwards, so nothing new is recorded.
    audio()->playBgm("bgm/debt.mp3", true);
    frames(AudioManager::kFadeOutSeconds);
    EXPECT_TRUE(heard().empty()) << "the debt music was never left, so it is not restarted";
    EXPECT_FLOAT_EQ(musicLevel(), 1.0f);
}

TEST_F(AudioManagerTest, StoppingDropsAPendingChange) {
    audio()->playBgm("bgm/title.mp3", true);
    frames(1);
    audio()->playBgm("bgm/shop.mp3", true);
    frames(0.1f);
    forget();
    audio()->stopBgm();
    // A second would be long enough for the pending shop music to start if the stop had not
    // dropped it.
    frames(1);
    EXPECT_EQ(heard(), std::vector<std::string>{"stop"});
    EXPECT_FALSE(audio()->isFading());
}

TEST_F(AudioManagerTest, ThePlayersMusicLevelScalesTheFadeAndEffectsHaveTheirOwn) {
    audio()->setMusicVolume(0.5f);
    audio()->playBgm("bgm/title.mp3", true);
    frames(AudioManager::kFadeInSeconds / 2);
    // Half the fade times the volume of 0.5 gives 0.25. The tolerance allows for the fade moving
    // in whole frames.
    EXPECT_NEAR(musicLevel(), 0.25f, 0.03f);
    frames(1);
    EXPECT_FLOAT_EQ(musicLevel(), 0.5f);
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0.5f);
    // Values above 1 are cut to 1.
    audio()->setMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);
    audio()->setEffectsVolume(0.3f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), 0.3f);
}
