/*
 * Renders, masters and writes all songs and effects on a small pool of threads. The workers share
 * one read-only list of pieces and claim entries through an atomic counter; a second atomic
 * gathers failures.
 */
#include "tools/sound/SoundGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "tools/sound/AudioFile.h"
#include "tools/sound/ChipSynth.h"
#include "tools/sound/EffectBook.h"
#include "tools/sound/Mastering.h"
#include "tools/sound/SongBook.h"

namespace assetgen {

namespace {

bool isMusic(const Piece& piece) {
    return piece.path.starts_with("bgm/");
}

}  // namespace

Mastering::Target SoundGenerator::targetOf(const Piece& piece) {
    // With the constants in the header, music aims at -16 LUFS and effects at -16 - 4 = -20, both
    // under the same -1.5 ceiling.
    return {isMusic(piece) ? kMusicLufs : kMusicLufs - kEffectsUnderMusic, kCeiling};
}

bool SoundGenerator::run(const std::string& outDir) {
    std::vector<Piece> pieces = SongBook::all();
    for (auto& effect : EffectBook::all()) pieces.push_back(std::move(effect));
    // Each next++ hands out an index once, so no two workers render the same piece. The list must
    // be complete before the threads start, since they read it without a lock.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (std::size_t i = next++; i < pieces.size(); i = next++) {
            std::vector<float> samples = ChipSynth::render(pieces[i].score);
            Mastering::apply(samples, targetOf(pieces[i]), pieces[i].score.loops);
            // Effects are short and sharp, where a low bit rate would smear them; only the music's
            // rate is the build's choice.
            const int kbps = isMusic(pieces[i]) ? QUILLMOOR_MUSIC_KBPS : AudioFile::kMp3Kbps;
            // A failed write only clears the flag; the remaining pieces are still rendered.
            if (!AudioFile::write(outDir + "/" + pieces[i].path, ChipSynth::toPcm16(samples),
                                  ChipSynth::kSampleRate, kbps))
                ok = false;
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of one
    // worker.
    const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(work);
    // The workers hold references to locals of this function, so they must all finish before it
    // returns.
    for (auto& worker : workers) worker.join();
    std::printf("quillmoor-sound: %zu pieces in %s\n", pieces.size(), outDir.c_str());
    return ok;
}

}  // namespace assetgen
