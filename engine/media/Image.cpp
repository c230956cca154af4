/*
 * Turns PNG and JPEG data into RGBA pixels through SDL_image, writes pixels back to files, and
 * reads a picture's declared size with its own small parsers. readHeader() and readFileHeader()
 * differ only in the ReadAt they supply; both lead to readHeaderFrom(), which picks the PNG or
 * JPEG parser by signature. decode() also goes by signature, limits the scans of a JPEG, and then
 * loads, converts and copies; loadFile() reads the whole file and passes it on. Reading functions
 * return nothing and fill the optional error text, while saveFile() logs its failures.
 */
#include "engine/media/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// "a.PNG" gives "png". The last dot of the whole path counts, so "dir.x/name" gives "x/name",
// which matches no known type.
std::string lowerExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string extension = path.substr(dot + 1);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Expects a surface of four bytes per pixel, as decode() makes with its conversion.
RgbaImage copyPixels(SDL_Surface* rgba) {
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(rgba->w);
    image.height = static_cast<std::uint32_t>(rgba->h);
    const std::size_t rowBytes = image.width * 4u;
    image.pixels.resize(rowBytes * image.height);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may exceed width * 4; the padding at the end
    // of each row is left out.
    for (std::uint32_t y = 0; y < image.height; ++y) {
        std::memcpy(
            image.pixels.data() + y * rowBytes,
            static_cast<const std::uint8_t*>(rgba->pixels) + y * static_cast<std::size_t>(rgba->pitch),
            rowBytes);
    }
    SDL_UnlockSurface(rgba);
    return image;
}

// Fills `out` from `offset` on; false when the source ends first.
using ReadAt = std::function<bool(std::size_t offset, std::span<std::uint8_t> out)>;

// The first byte is the most significant: 0x01 0xe0 gives 480. Four bytes at most fit; with more,
// the leading ones would be shifted out.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes) value = (value << 8) | byte;
    return value;
}

std::optional<Image::Header> headerError(std::string* error, std::string text) {
    setError(error, std::move(text));
    return std::nullopt;
}

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The signature, then the IHDR chunk: length 13, type, width and height as 31-bit big-endian numbers.
std::optional<Image::Header> readPngHeader(const ReadAt& read, std::string* error) {
    std::array<std::uint8_t, 24> start{};
    if (!read(0, start)) return headerError(error, "PNG header cut short");
    const std::span<const std::uint8_t> bytes(start);
    // After the 8 signature bytes come the chunk length at 8, its type at 12, the width at 16 and
    // the height at 20, which is why 24 bytes are enough.
    if (bigEndian(bytes.subspan(8, 4)) != 13 || std::memcmp(start.data() + 12, "IHDR", 4) != 0)
        return headerError(error, "PNG without an IHDR chunk first");
    Image::Header header;
    header.format = Image::Header::Format::Png;
    header.width = bigEndian(bytes.subspan(16, 4));
    header.height = bigEndian(bytes.subspan(20, 4));
    if (header.width > 0x7fffffffu || header.height > 0x7fffffffu)
        return headerError(error, "PNG size beyond the format's range");
    return header;
}

bool isJpegFrameMarker(std::uint8_t marker) {
    // SOF0 to SOF15, without DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool isStandaloneJpegMarker(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

// Walks the segments after SOI up to the first frame header; each segment names its own length.
std::optional<Image::Header> readJpegHeader(const ReadAt& read, std::string* error) {
    // Real files carry a handful of segments before the frame; a long chain of tiny ones is not a photo.
    constexpr int kMaxSegments = 1024;
    // Starts behind the two SOI bytes that readHeaderFrom() has already matched.
    std::size_t offset = 2;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        std::array<std::uint8_t, 2> marker{};
        if (!read(offset, marker) || marker[0] != 0xff) return headerError(error, "JPEG segments damaged");
        // Moves on by one byte only, as the second 0xff may itself begin the marker. Each fill
        // byte uses up one of the kMaxSegments rounds, so a long run of them ends too.
        if (marker[1] == 0xff) {  // fill byte before a marker
            ++offset;
            continue;
        }
        offset += 2;
        // These markers carry no length field, so the next marker follows directly.
        if (isStandaloneJpegMarker(marker[1])) continue;
        // End of image or start of scan: a frame header can no longer come before the picture
        // data.
        if (marker[1] == 0xd9 || marker[1] == 0xda)
            return headerError(error, "JPEG without a frame header before its image data");
        std::array<std::uint8_t, 7> segmentStart{};
        // A frame header needs seven bytes: length (2), sample precision (1), height (2) and width
        // (2). For other segments only the length is read, since asking for more could fail on a
        // short one near the end of the data.
        const bool frame = isJpegFrameMarker(marker[1]);
        if (!read(offset, std::span(segmentStart).first(frame ? 7 : 2)))
            return headerError(error, "JPEG header cut short");
        const std::uint32_t length = bigEndian(std::span(segmentStart).first(2));
        // The length counts its own two bytes, so a smaller value is impossible; accepting 0 would
        // leave the offset in place.
        if (length < (frame ? 7u : 2u)) return headerError(error, "JPEG segments damaged");
        if (frame) {
            Image::Header header;
            header.format = Image::Header::Format::Jpeg;
            // Height comes before width in JPEG: 00 11 08 01 e0 02 80 is length 17, precision 8,
            // height 480, width 640.
            header.height = bigEndian(std::span(segmentStart).subspan(3, 2));
            header.width = bigEndian(std::span(segmentStart).subspan(5, 2));
            return header;
        }
        // The offset is at the length field, which counts itself, so a segment at 4 with length 16
        // leads to the next marker at 20.
        offset += length;
    }
    return headerError(error, "JPEG with too many segments before its frame header");
}

bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

std::optional<Image::Header> readHeaderFrom(const ReadAt& read, std::string* error) {
    std::array<std::uint8_t, 8> magic{};
    std::optional<Image::Header> header;
    if (read(0, magic) && magic == kPngSignature) {
        header = readPngHeader(read, error);
    } else if (read(0, std::span(magic).first(3)) && magic[0] == 0xff && magic[1] == 0xd8 &&
               magic[2] == 0xff) {
        header = readJpegHeader(read, error);
    } else {
        return headerError(error, "not a PNG or JPEG picture");
    }
    if (header && (header->width == 0 || header->height == 0))
        return headerError(error, "picture header gives a size of zero");
    return header;
}

}  // namespace

// Segments are skipped by their length; between them, the entropy-coded data of a scan is passed byte by
// byte up to the next marker (a 0xff that is neither a stuffed zero nor a restart marker).
std::size_t Image::countJpegScans(std::span<const std::uint8_t> bytes, std::size_t stopAfter) {
    if (!isJpeg(bytes)) return 0;
    std::size_t scans = 0;
    // Position 2 is the first marker after SOI.
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xff) {
            ++at;
            continue;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // None of these has a length field; reading one would take picture data for a length and
        // jump to a wrong place.
        if (marker == 0x00 || marker == 0xd8 || isStandaloneJpegMarker(marker)) {
            at += 2;
            continue;
        }
        // Stops at the end of the image, or when the two length bytes are no longer there.
        if (marker == 0xd9 || at + 3 >= bytes.size()) break;
        // Counts first and compares after: with stopAfter 100 the walk ends at scan 101 and
        // returns 101, which is what decode() needs to see that the limit is exceeded.
        if (marker == 0xda && ++scans > stopAfter) break;
        // For a scan marker at 500 whose header length is 12 this gives 514, the first byte of its
        // coded data. Even a length of 0 moves on by two, so the loop always ends.
        at += 2 + bigEndian(bytes.subspan(at + 2, 2));
    }
    return scans;
}

std::optional<Image::Header> Image::readHeader(std::span<const std::uint8_t> bytes, std::string* error) {
    return readHeaderFrom(
        [bytes](std::size_t offset, std::span<std::uint8_t> out) {
            // Written as a subtraction after the offset check, since offset + size could wrap
            // around.
            if (offset > bytes.size() || bytes.size() - offset < out.size()) return false;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
            return true;
        },
        error);
}

std::optional<Image::Header> Image::readFileHeader(const std::string& fullPath, std::string* error) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return headerError(error, "cannot open " + fullPath + ": " + std::strerror(errno));
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked is the one that gets read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return headerError(error, fullPath + " is not a regular file");
    }
    auto header = readHeaderFrom(
        [fd](std::size_t offset, std::span<std::uint8_t> out) {
            // A short read counts as failure, the same as running past the end of a byte span.
            // pread() takes its own offset, so the parser can jump about without seeking.
            const ssize_t got = ::pread(fd, out.data(), out.size(), static_cast<off_t>(offset));
            return got >= 0 && static_cast<std::size_t>(got) == out.size();
        },
        error);
    ::close(fd);
    return header;
}

std::optional<RgbaImage> Image::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "empty picture data");
        return std::nullopt;
    }
    // SDL_image sets its loaders up on first use without a lock; doing it once here lets decoding run on
    // several threads at a time (its error text is per thread).
    static const int loaders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    static_cast<void>(loaders);
    // Only the loader of the format the signature names runs: left to guess, SDL_image tries every format
    // it knows (SVG, XCF, TGA without any signature ...) on bytes that are neither, parsers no picture of
    // the game needs.
    const char* type = isPng(bytes) ? "PNG" : isJpeg(bytes) ? "JPG" : nullptr;
    if (type == nullptr) {
        setError(error, "not a PNG or JPEG picture");
        return std::nullopt;
    }
    // Counted before SDL_image sees the data, because the cost of the scans arises in its decoder.
    if (type[0] == 'J' && countJpegScans(bytes) > kMaxJpegScans) {
        setError(error, "JPEG of more than " + std::to_string(kMaxJpegScans) + " scans");
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream reads straight from `bytes` without a copy. The 1 makes SDL_image close the
    // stream, also when loading fails.
    SDL_Surface* loaded = stream ? IMG_LoadTyped_RW(stream, 1, type) : nullptr;
    if (!loaded) {
        setError(error, std::string("not a picture: ") + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A in memory on any machine. The result is a new
    // surface, so the loaded one is freed whether or not the conversion worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, std::string("cannot convert picture: ") + SDL_GetError());
        return std::nullopt;
    }
    RgbaImage image = copyPixels(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void Image::releaseThreadState() {
    SDL_TLSCleanup();
}

std::optional<RgbaImage> Image::loadFile(const std::string& fullPath, std::string* error) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        setError(error, "cannot open " + fullPath);
        return std::nullopt;
    }
    // An empty file yields an empty vector, which decode() rejects with its own reason.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return decode(bytes, error);
}

bool Image::saveFile(const RgbaImage& image, const std::string& fullPath) {
    const std::string extension = lowerExtension(fullPath);
    const bool png = extension == "png";
    const bool jpg = extension == "jpg" || extension == "jpeg";
    if (!png && !jpg) {
        logf("image not saved, unknown picture type: %s", fullPath.c_str());
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.pixels.size() != image.width * image.height * 4u) {
        logf("image not saved, no pixels: %s", fullPath.c_str());
        return false;
    }
    // The surface borrows the caller's pixels, so freeing it leaves them alone. SDL wants a
    // non-const pointer, hence the cast, though saving only reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), static_cast<int>(image.width),
        static_cast<int>(image.height), 32, static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logf("image not saved: %s: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // The 90 is the JPEG quality out of 100; PNG is lossless and takes none. Both calls return 0
    // on success.
    const int result =
        png ? IMG_SavePNG(surface, fullPath.c_str()) : IMG_SaveJPG(surface, fullPath.c_str(), 90);
    SDL_FreeSurface(surface);
    if (result != 0) {
        logf("image not saved: %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
