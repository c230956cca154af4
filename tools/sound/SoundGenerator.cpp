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
#include "tools/sound/SongBook.h"

namespace assetgen {

namespace {

// A few milliseconds of fade at both ends of a loop: the samples already join up, this only keeps a
// decoder that pads the stream with silence from turning the seam into a click.
void guardSeam(std::vector<float>& samples) {
    const std::size_t n = std::min<std::size_t>(samples.size() / 2, ChipSynth::kSampleRate * 3 / 1000);
    for (std::size_t i = 0; i < n; ++i) {
        const float k =
            static_cast<float>(0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / static_cast<double>(n)));
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

}  // namespace

bool SoundGenerator::run(const std::string& outDir) {
    std::vector<Piece> pieces = SongBook::all();
    for (auto& effect : EffectBook::all()) pieces.push_back(std::move(effect));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (std::size_t i = next++; i < pieces.size(); i = next++) {
            std::vector<float> samples = ChipSynth::render(pieces[i].score);
            ChipSynth::normalise(samples, pieces[i].score.loops ? 0.8f : 0.85f);
            if (pieces[i].score.loops) guardSeam(samples);
            if (!AudioFile::write(outDir + "/" + pieces[i].path, ChipSynth::toPcm16(samples),
                                  ChipSynth::kSampleRate))
                ok = false;
        }
    };
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(work);
    for (auto& worker : workers) worker.join();
    std::printf("quillmoor-sound: %zu pieces in %s\n", pieces.size(), outDir.c_str());
    return ok;
}

}  // namespace assetgen
