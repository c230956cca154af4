/*
 * Measures the finished sound files and the synthesiser's voices, and formats both as Markdown.
 * files decodes each piece of the two books from the asset directory and fills a row from Loudness
 * and SoundMeasures; tones renders test notes directly and needs no files. table only formats the
 * rows it is given, so measuring and printing can be used apart.
 */
#include "tools/sound/SoundReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/sound/ChipSynth.h"
#include "tools/sound/EffectBook.h"
#include "tools/sound/Loudness.h"
#include "tools/sound/SongBook.h"
#include "tools/sound/SoundDecoder.h"
#include "tools/sound/SoundMeasures.h"

namespace assetgen {

namespace {

// Songs come first, then effects; the rows of the report keep this order.
std::vector<Piece> everyPiece() {
    std::vector<Piece> pieces = SongBook::all();
    for (auto& effect : EffectBook::all()) pieces.push_back(std::move(effect));
    return pieces;
}

// Taken from the score alone, without rendering, so it can be set against the decoded length.
double renderedSeconds(const Score& score) {
    return static_cast<double>(ChipSynth::renderedLength(score)) / ChipSynth::kSampleRate;
}

const char* voiceName(Voice v) {
    switch (v) {
        case Voice::Lead:
            return "lead (25 % pulse)";
        case Voice::Harmony:
            return "harmony (12.5 % pulse)";
        case Voice::Bass:
            return "bass (triangle)";
        case Voice::Bell:
            return "bell (square + triangle)";
        case Voice::Sweep:
            return "sweep (square)";
        case Voice::Pad:
            return "pad (saw)";
        default:
            return "drum";
    }
}

}  // namespace

std::vector<SoundReport::FileRow> SoundReport::files(const std::string& assetDir) {
    std::vector<FileRow> rows;
    for (const Piece& piece : everyPiece()) {
        FileRow row;
        row.path = piece.path;
        row.loops = piece.score.loops;
        row.expectedSeconds = renderedSeconds(piece.score);
        const auto sound = SoundDecoder::read(assetDir + "/" + piece.path);
        // An empty sound counts as not decoded, so the measures below have at least one sample.
        if (sound && !sound->samples.empty()) {
            const auto& s = sound->samples;
            const int rate = sound->sampleRate;
            row.decoded = true;
            row.seconds = static_cast<double>(s.size()) / rate;
            row.lufs = Loudness::integrated(s, rate);
            row.truePeak = Loudness::truePeak(s, rate);
            row.dc = SoundMeasures::dcOffset(s);
            row.above12k = SoundMeasures::bandShareAbove(s, rate, 12000);
            row.largeStep = SoundMeasures::typicalLargeStep(s);
            row.leadingSilence = SoundMeasures::leadingSilence(s, rate, 0.01);
            // A wrap only matters for a loop; for other pieces these two fields stay 0.
            if (row.loops) {
                row.seamJump = SoundMeasures::seamJump(s);
                row.halfSimilarity = SoundMeasures::halfSimilarity(s);
            }
        }
        // The row is added even when decoding failed, so a missing file shows up in the report.
        rows.push_back(row);
    }
    return rows;
}

std::vector<SoundReport::ToneRow> SoundReport::tones() {
    // Looking up a voice for the first time creates an entry of 0, which the maximum then raises.
    std::map<Voice, int> highest;
    for (const Piece& piece : everyPiece())
        for (const Note& n : piece.score.notes) highest[n.voice] = std::max(highest[n.voice], n.midi);
    std::vector<ToneRow> rows;
    for (Voice v : {Voice::Lead, Voice::Harmony, Voice::Bass, Voice::Bell, Voice::Sweep, Voice::Pad}) {
        // count does not add an entry, so a voice without notes is recognised and gets 84 as its
        // top.
        const int top = highest.count(v) ? highest[v] : 84;
        for (int midi : {top, 108}) {
            // The bell's triangle sounds an octave up, the sweep glides up to one: test their tops.
            const std::vector<float> tone = ChipSynth::renderTone(v, midi, 1.6);
            // Equal temperament from A4: midi 69 gives 440 Hz, 81 gives 880, and 108 about 4186.
            // The aliasing measure needs this frequency to tell harmonics from the rest.
            const double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
            rows.push_back({v, voiceName(v), midi, SoundMeasures::aliasing(tone, ChipSynth::kSampleRate, f)});
        }
    }
    return rows;
}

// Undecoded files get a short row without figures. expectedSeconds is not printed; it is there for
// callers that read the rows.
std::string SoundReport::table(const std::vector<FileRow>& files, const std::vector<ToneRow>& tones) {
    std::string out =
        "| file | s | LUFS | dBTP | DC | >12 kHz dB | seam jump | p99.9 step | lead-in ms | half corr |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n";
    char line[512];
    for (const FileRow& r : files) {
        if (!r.decoded) {
            out += "| " + r.path + " | not decoded |\n";
            continue;
        }
        // The temporary strings behind c_str live until the end of this statement, long enough for
        // the call. Cutting the six decimals of to_string turns a seam jump of 0.012345 into
        // 0.0123 and a correlation of 0.987654 into 0.987; pieces that do not loop show a dash.
        std::snprintf(
            line, sizeof line, "| %s | %.2f | %.1f | %.1f | %.5f | %.1f | %s | %.4f | %.1f | %s |\n",
            r.path.c_str(), r.seconds, r.lufs, r.truePeak, r.dc, r.above12k,
            r.loops ? std::to_string(r.seamJump).substr(0, 6).c_str() : "-", r.largeStep,
            r.leadingSilence * 1000, r.loops ? std::to_string(r.halfSimilarity).substr(0, 5).c_str() : "-");
        out += line;
    }
    out += "\n| voice | test tone (midi) | aliasing dB |\n|---|---|---|\n";
    for (const ToneRow& t : tones) {
        std::snprintf(line, sizeof line, "| %s | %d | %.1f |\n", t.name.c_str(), t.midi, t.aliasing);
        out += line;
    }
    return out;
}

}  // namespace assetgen
