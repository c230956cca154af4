#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The promotion pictures kept in the writable directory beside the save. Only names the cache itself
// writes are ever touched: a picture extension, and nothing like a save or settings file. The cache is held
// to a count and a size, well below what would leave no room for a save; the pictures used least recently
// go first. Game-loop thread only.
class PictureCache {
  public:
    static constexpr std::size_t kMaxPictures = 24;
    static constexpr std::uint64_t kMaxBytes = 8 * 1024 * 1024;

    struct Entry {
        std::string name;
        std::uint64_t bytes = 0;
    };

    // Whether a name in the writable directory can be one of the cache's pictures.
    static bool isPictureName(const std::string& name);
    // Whether a name could belong to the save or the settings store, which share the writable directory: one
    // of their files, a backup, a damaged copy, a temporary file or the save's commit record (any case).
    static bool isSaveOrSettingsFileName(const std::string& name);

    // Removes the temporary files of pictures whose download was cut short by the end of the process
    // ("<picture>.tmp-XXXXXX"); run at start-up, before any download writes one.
    static void sweepTemporaries();
    // Marks a picture as just used, so that it is kept longer than the others.
    static void markUsed(const std::string& path);
    // Removes the least recently used pictures until the cache is within its count and size; `keep` (a full
    // path) goes last of all.
    static void trim(const std::string& keep = "");
    // The cache's pictures, least recently used first.
    static std::vector<Entry> entries();
};
