#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/TextureContainer.h"

namespace engine {

// Decodes PNG and JPG pictures into straight-alpha RGBA and writes them back, the format chosen by extension.
class Image {
  public:
    // A JPEG sends its picture in scans; a progressive one in about ten, the finest encoders in a few dozen.
    // Each scan costs a pass over every block of the picture, so a small file of many scans takes minutes
    // to decode: decode() refuses a JPEG with more scans than this, after a walk over its bytes that costs
    // no more than reading them.
    static constexpr std::size_t kMaxJpegScans = 100;

    // What a picture's header declares, read without decoding the picture.
    struct Header {
        enum class Format { Png, Jpeg };
        Format format = Format::Png;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    // PNG or JPEG, told apart by their signatures; nothing and a reason when the bytes are neither, are
    // damaged or are a JPEG of more than kMaxJpegScans scans. Safe on any thread.
    static std::optional<RgbaImage> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Frees what decoding left behind for the calling thread (SDL's per-thread error text, which SDL frees
    // by itself only on threads it started). A worker thread that decoded calls it before it ends.
    static void releaseThreadState();
    // Reads a full path; nothing and a reason when the file is missing or not a picture.
    static std::optional<RgbaImage> loadFile(const std::string& fullPath, std::string* error = nullptr);
    // ".png" or ".jpg"/".jpeg" (case-insensitive); false with a log line on any other name or a write
    // failure.
    static bool saveFile(const RgbaImage& image, const std::string& fullPath);

    // The format and size a PNG or JPEG declares, so a caller can refuse a picture before decoding it
    // allocates width x height pixels. Nothing and a reason for other formats, damaged headers and a size
    // of zero.
    static std::optional<Header> readHeader(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);
    // The scans of a JPEG's image data, counted up to `stopAfter` + 1 (0 for what is not a JPEG).
    static std::size_t countJpegScans(std::span<const std::uint8_t> bytes,
                                      std::size_t stopAfter = kMaxJpegScans);
    // readHeader() of a file, reading only as far as the header; a path that is not a regular file (a
    // directory, a FIFO, a device) is refused without being read.
    static std::optional<Header> readFileHeader(const std::string& fullPath, std::string* error = nullptr);
};

}  // namespace engine
