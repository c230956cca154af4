// Music and effects: real MP3 and WAV files where the names say so, and loops without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/sound/ChipSynth.h"
#include "tools/sound/EffectBook.h"
#include "tools/sound/SongBook.h"
#include "tools/sound/ThemeCompare.h"

namespace {

const std::string kTree = QUILLMOOR_BINARY_DIR "/assets/";

// Gives back exactly n bytes or nothing at all: a file that is missing or shorter than n leaves
// the stream in a failed state, and the callers then see an empty string.
std::string head(const std::string& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return in ? bytes : std::string();
}

bool looksLikeMp3(const std::string& bytes) {
    if (bytes.size() < 4) return false;
    if (bytes.compare(0, 3, "ID3") == 0) return true;
    // Plain char may be signed, in which case the byte 0xFF would read as -1 and never equal 0xFF
    // below.
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    // Eleven set bits in a row: all of the first byte and the top three of the second, so FF FB
    // passes and FF 1F does not.
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0;  // frame sync
}

TEST(AssetSound, EveryPieceIsEncodedAsItsNameSays) {
    auto pieces = assetgen::SongBook::all();
    for (auto& e : assetgen::EffectBook::all()) pieces.push_back(std::move(e));
    // The counts are exact, so adding or dropping a piece means changing the number here as well.
    EXPECT_EQ(assetgen::SongBook::all().size(), 12u);
    EXPECT_EQ(assetgen::EffectBook::all().size(), 11u);
    for (const auto& piece : pieces) {
        // Twelve bytes cover the longest check: RIFF in bytes 0 to 3, the chunk size in 4 to 7,
        // WAVE in 8 to 11.
        const std::string bytes = head(kTree + piece.path, 12);
        ASSERT_FALSE(bytes.empty()) << piece.path << " is missing";
        if (piece.path.ends_with(".mp3"))
            EXPECT_TRUE(looksLikeMp3(bytes)) << piece.path;
        else
            EXPECT_TRUE(bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) << piece.path;
    }
}

TEST(AssetSound, EveryLoopRunsAMinuteOrMore) {
    for (const auto& piece : assetgen::SongBook::all()) {
        if (!piece.score.loops) continue;
        EXPECT_GE(piece.score.length, 60.0) << piece.path;
        EXPECT_LE(piece.score.length, 125.0) << piece.path << ": longer than it needs to be to build";
    }
}

// Tempo, key and mixing cannot hide a copy from a comparison of the notes.
TEST(AssetSound, NoTwoThemesAreAlikeAndNoLoopPlaysItsFirstHalfAgain) {
    const auto pieces = assetgen::SongBook::all();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].score.loops) {
            EXPECT_LT(assetgen::ThemeCompare::halfRepeat(pieces[i].score), 0.5) << pieces[i].path;
        }
        // Starting at i + 1 compares each pair once and never a piece with itself.
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_LT(assetgen::ThemeCompare::melodySimilarity(pieces[i].score, pieces[j].score), 0.3)
                << pieces[i].path << " and " << pieces[j].path;
    }
}

TEST(AssetSound, TheComparisonSeesATransposedFasterCopyAndALoopPlayedTwice) {
    const assetgen::Score title = assetgen::SongBook::all().front().score;
    assetgen::Score copy = title;
    // Five semitones up and, with starts at 0.8 of their time, 1.25 times as fast. The lengths of
    // the notes stay as they were.
    for (auto& n : copy.notes) {
        n.midi += 5;
        n.start *= 0.8;
    }
    EXPECT_GT(assetgen::ThemeCompare::melodySimilarity(title, copy), 0.95);

    assetgen::Score twice = title;
    for (const auto& n : title.notes) {
        assetgen::Note again = n;
        again.start += title.length;
        twice.notes.push_back(again);
    }
    // The doubled length puts the middle of the score exactly where the second copy begins, which
    // is what makes its two halves equal.
    twice.length = title.length * 2;
    EXPECT_GT(assetgen::ThemeCompare::halfRepeat(twice), 0.95);
}

// A note held across the end of a loop must carry on at the start, or the seam clicks.
TEST(AssetSound, ANoteHeldOverTheLoopEndContinuesAtItsStart) {
    assetgen::Score score;
    score.loops = true;
    score.length = 1.0;
    // Starts at 0.8 s and lasts 0.4 s, so it ends at 1.2 s: the last 0.2 s must be folded back to
    // the front of the one-second loop.
    score.notes.push_back({0.8, 0.4, 45, assetgen::Voice::Bass, 1.0});
    const std::vector<float> samples = assetgen::ChipSynth::render(score);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(assetgen::ChipSynth::kSampleRate));
    float largestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    // The mean absolute level of the first 2000 samples, where the carried-over note is the only
    // thing that can sound.
    float loudness = 0;
    for (std::size_t i = 0; i < 2000; ++i) loudness += std::fabs(samples[i]) / 2000;
    EXPECT_GT(loudness, 0.05f) << "the note's second half is missing from the start";
    // The wrap is measured against the steps inside the sound itself, with one percent to spare,
    // so the bound follows the wave's own steepness.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep * 1.01f) << "the seam jumps";
}

TEST(AssetSound, ADefeatJingleEndsInSilence) {
    for (const auto& piece : assetgen::SongBook::all()) {
        // A loop runs on into its own start and need not end quietly; only pieces played once must
        // have died away by their last sample.
        if (piece.score.loops) continue;
        const std::vector<float> samples = assetgen::ChipSynth::render(piece.score);
        ASSERT_FALSE(samples.empty());
        EXPECT_LT(std::fabs(samples.back()), 1e-3f) << piece.path;
    }
}

}  // namespace
