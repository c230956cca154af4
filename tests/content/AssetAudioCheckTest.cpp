// The audio check: every generated file, decoded as the game decodes it, against its bounds, and the
// meters themselves against sounds whose answers are known.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/sound/ChipSynth.h"
#include "tools/sound/Loudness.h"
#include "tools/sound/Mastering.h"
#include "tools/sound/SoundGenerator.h"
#include "tools/sound/SoundMeasures.h"
#include "tools/sound/SoundReport.h"

namespace {

using assetgen::ChipSynth;
using assetgen::Loudness;
using assetgen::SoundMeasures;
using assetgen::SoundReport;

constexpr int kRate = ChipSynth::kSampleRate;

const std::vector<SoundReport::FileRow>& generatedFiles() {
    static const std::vector<SoundReport::FileRow> rows = SoundReport::files(QUILLMOOR_BINARY_DIR "/assets");
    return rows;
}

std::vector<float> sine(double frequency, double seconds, double amplitude, double phase = 0) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude *
                                  std::sin(2 * M_PI * frequency * static_cast<double>(i) / kRate + phase));
    return s;
}

TEST(AudioCheck, EveryFileDecodesGaplesslyToTheLengthThatWasRendered) {
    for (const auto& row : generatedFiles()) {
        ASSERT_TRUE(row.decoded) << row.path;
        EXPECT_NEAR(row.seconds, row.expectedSeconds, 0.001) << row.path << ": padding or a lost frame";
    }
}

TEST(AudioCheck, MusicSitsAtTheTargetAndEffectsAStatedStepUnderIt) {
    for (const auto& row : generatedFiles()) {
        const bool music = row.path.starts_with("bgm/");
        const double target =
            music ? assetgen::SoundGenerator::kMusicLufs
                  : assetgen::SoundGenerator::kMusicLufs - assetgen::SoundGenerator::kEffectsUnderMusic;
        EXPECT_NEAR(row.lufs, target, 1.0) << row.path;
        EXPECT_LE(row.truePeak, -1.0) << row.path << " dBTP";
    }
}

TEST(AudioCheck, NoFileDriftsOffZeroOrHissesAboveTwelveKilohertz) {
    for (const auto& row : generatedFiles()) {
        EXPECT_LT(std::fabs(row.dc), 0.002) << row.path;
        // Effects built from noise (steps, blows, the register) are allowed to be brighter.
        EXPECT_LT(row.above12k, row.path.starts_with("bgm/") ? -28.0 : -15.0) << row.path;
    }
}

TEST(AudioCheck, LoopsWrapWithoutAJumpAndEffectsStartAtOnce) {
    for (const auto& row : generatedFiles()) {
        if (row.loops) {
            EXPECT_LE(row.seamJump, row.largeStep)
                << row.path << ": the wrap steps further than the music does";
        }
        EXPECT_LE(row.leadingSilence, 0.005) << row.path;
    }
}

TEST(AudioCheck, EveryVoiceIsBandLimited) {
    for (const auto& tone : SoundReport::tones())
        EXPECT_LT(tone.aliasing, -60.0) << tone.name << " at midi " << tone.midi;
}

// The meters, on sounds whose answers are known.

TEST(AudioMeters, AFullScaleSineMeasuresMinusThreeLufsAndItsTruePeakLiesBetweenSamples) {
    // A 1 kHz sine at full scale is -3.0 LUFS in one channel (K-weighting adds ~0.7 dB at 1 kHz).
    EXPECT_NEAR(Loudness::integrated(sine(997, 3, 1.0), kRate), -3.0, 0.1);
    // At a quarter of the rate, 45 degrees off, every sample is 0.707 but the wave still reaches 1.
    EXPECT_NEAR(Loudness::truePeak(sine(kRate / 4.0, 1, 1.0, M_PI / 4), kRate), 0.0, 0.3);
}

TEST(AudioMeters, ANaiveSquareWaveAliasesAndTheTableOneDoesNot) {
    const double f = 1318.5;  // E6
    std::vector<float> naive(static_cast<std::size_t>(kRate * 1.6));
    for (std::size_t i = 0; i < naive.size(); ++i)
        naive[i] = std::fmod(f * static_cast<double>(i) / kRate, 1.0) < 0.5 ? 0.5f : -0.5f;
    EXPECT_GT(SoundMeasures::aliasing(naive, kRate, f), -40.0);
    EXPECT_LT(SoundMeasures::aliasing(ChipSynth::renderTone(assetgen::Voice::Sweep, 88, 1.6), kRate, f),
              -60.0);
}

TEST(AudioMeters, OffsetSeamSilenceAndRepetitionAreSeen) {
    std::vector<float> shifted = sine(220, 1, 0.5);
    for (float& s : shifted) s += 0.1f;
    EXPECT_NEAR(SoundMeasures::dcOffset(shifted), 0.1, 1e-3);

    const std::vector<float> cut = sine(220, 1.0 + 0.25 / 220, 0.5);  // ends a quarter wave past a cycle
    EXPECT_GT(SoundMeasures::seamJump(cut), SoundMeasures::typicalLargeStep(cut) * 10);

    std::vector<float> late(kRate / 20, 0.0f);
    const std::vector<float> tone = sine(440, 0.2, 0.5);
    late.insert(late.end(), tone.begin(), tone.end());
    EXPECT_NEAR(SoundMeasures::leadingSilence(late, kRate, 0.01), 0.05, 0.001);

    std::vector<float> twice = sine(330, 1, 0.4);
    const std::vector<float> copy = twice;
    twice.insert(twice.end(), copy.begin(), copy.end());
    EXPECT_GT(SoundMeasures::halfSimilarity(twice), 0.99);
}

TEST(AudioMeters, MasteringReachesTheTargetUnderTheCeilingAndLimitsALoopAsACircle) {
    // A quiet bed with rare full-scale spikes, one just before the end: matching the loudness alone
    // would push them far over the ceiling, and the limiter must see the last one from the start.
    std::vector<float> spiky = sine(200, 4, 0.05);
    for (std::size_t i = kRate / 4; i < spiky.size(); i += kRate / 2) spiky[i] = 0.9f;
    spiky[spiky.size() - 20] = 0.9f;
    std::vector<float> mastered = spiky;
    assetgen::Mastering::apply(mastered, {-16.0, -1.5}, true);
    EXPECT_NEAR(Loudness::integrated(mastered, kRate), -16.0, 0.5);
    EXPECT_LE(Loudness::truePeak(mastered, kRate), -1.5 + 0.1);
    // The gain a few samples after the wrap is the gain a few samples before it: no step at the seam.
    auto gainAt = [&](std::size_t i) { return mastered[i] / spiky[i]; };
    const std::size_t n = spiky.size();
    ASSERT_GT(std::fabs(spiky[200]), 0.01f);
    ASSERT_GT(std::fabs(spiky[n - 199]), 0.01f);
    EXPECT_NEAR(gainAt(200) / gainAt(n - 200 + 1), 1.0, 0.05);
}

}  // namespace
