/*
 * Builds the art in two stages. First a single thread collects a list of pictures from the fixed,
 * scene, table and icon sources. Then worker threads draw and save the listed pictures, taking
 * them by index from a shared counter. Once they have all been joined, the avatar atlases and
 * particle files are written, and a failed save at any step turns the result false.
 */
#include "tools/art/ArtGenerator.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "tools/art/AvatarAtlases.h"
#include "tools/art/ContentPictures.h"
#include "tools/art/IconPainter.h"
#include "tools/art/ImageFile.h"
#include "tools/art/InterfacePictures.h"
#include "tools/art/ParticleFiles.h"
#include "tools/art/PictureList.h"
#include "tools/art/ScenePictures.h"
#include "tools/common/ContentTables.h"

namespace assetgen {

bool ArtGenerator::run(const std::string& sourceDir, const std::string& outDir) {
    const ContentTables tables = ContentTables::load(sourceDir);
    for (const auto& problem : tables.problems) std::fprintf(stderr, "quillmoor-art: %s\n", problem.c_str());

    PictureList list(Wording::foreignLanguages(sourceDir));
    InterfacePictures::addTo(list);
    ScenePictures::addTo(list, tables);
    ContentPictures::addTo(list, tables);
    IconPainter::addTo(list);

    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    // Pictures are independent; two workers keep the build well inside its time budget on small machines.
    std::atomic<std::size_t> nextIndex{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker, so no lock is needed as
        // long as the list stays unchanged while the threads run. Each worker stops at the first
        // index past the end.
        for (std::size_t i = nextIndex++; i < list.pictures().size(); i = nextIndex++) {
            const Picture& picture = list.pictures()[i];
            Canvas canvas(picture.width, picture.height);
            const Wording words = picture.wording;
            picture.draw(canvas, words);
            // Without all its words translated the picture is left out: the game shows the Japanese one.
            if (!words.missing().empty()) {
                std::string missing;
                for (const auto& word : words.missing()) missing += " \"" + word + "\"";
                std::fprintf(stderr, "quillmoor-art: %s left out, no %s caption for%s\n",
                             picture.path.c_str(), words.code().c_str(), missing.c_str());
                // Deletes a picture left by an earlier run, which would otherwise still be found.
                // The error code form does not throw when removal fails, and a left-out picture
                // does not make the run fail.
                std::error_code ec;
                std::filesystem::remove(outDir + "/" + picture.path, ec);
                continue;
            }
            if (!ImageFile::save(canvas, outDir + "/" + picture.path)) ok = false;
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when unknown, which gives 1 worker; 16 cores give 4.
    const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(work);
    // The workers use locals of this function by reference, and destroying an unjoined std::thread
    // ends the program.
    for (auto& worker : workers) worker.join();

    if (!AvatarAtlases::write(tables, outDir)) ok = false;
    if (!ParticleFiles::write(outDir)) ok = false;
    // Counts the listed pictures, including those left out or not saved.
    std::printf("quillmoor-art: %zu pictures, avatar atlases and particles in %s\n", list.pictures().size(),
                outDir.c_str());
    return ok;
}

}  // namespace assetgen
