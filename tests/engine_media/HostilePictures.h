#pragma once
#include <cstdint>
#include <string>

// Pictures a hostile server sends: small to download, costly to decode. Built byte by byte, so that each
// costs exactly what it is meant to and nothing on the machine is needed to make them.
namespace hostile_pictures {

inline void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(value >> shift));
}

inline void appendBigEndian16(std::string& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<char>((value >> 8) & 0xff));
    bytes.push_back(static_cast<char>(value & 0xff));
}

inline std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    appendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += type + data;
    appendBigEndian(chunk, crc32Of(type + data));
    return chunk;
}

// Deflate bits go out least significant first; Huffman codes most significant first.
class BitWriter {
  public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) put((value >> i) & 1u);
    }
    void code(std::uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) put((value >> i) & 1u);
    }
    std::string finish() {
        if (m_used > 0) m_bytes.push_back(static_cast<char>(m_current));
        return m_bytes;
    }

  private:
    void put(std::uint32_t bit) {
        m_current |= bit << m_used;
        if (++m_used == 8) {
            m_bytes.push_back(static_cast<char>(m_current));
            m_current = 0;
            m_used = 0;
        }
    }
    std::string m_bytes;
    std::uint32_t m_current = 0;
    int m_used = 0;
};

// A zlib stream of `size` zero bytes: one literal, then copies of it (fixed Huffman codes, distance 1).
inline std::string zlibZeros(std::uint64_t size) {
    BitWriter out;
    out.bits(1, 1);     // the final block
    out.bits(1, 2);     // fixed Huffman codes
    out.code(0x30, 8);  // literal 0
    std::uint64_t left = size - 1;
    const auto copy = [&out, &left](std::uint32_t length) {
        if (length == 258) {
            out.code(0xc5, 8);  // symbol 285
        } else {
            out.code(length - 2, 7);  // symbols 257 to 264: lengths 3 to 10
        }
        out.code(0, 5);  // distance 1
        left -= length;
    };
    while (left >= 258) copy(258);
    while (left >= 10) copy(10);
    if (left >= 3) copy(static_cast<std::uint32_t>(left));
    while (left > 0) {
        out.code(0x30, 8);
        --left;
    }
    out.code(0, 7);  // end of block
    // Adler-32 of zeros: the first sum stays 1, the second adds it once per byte.
    std::string stream = std::string("\x78\x01", 2) + out.finish();
    appendBigEndian(stream, static_cast<std::uint32_t>(((size % 65521) << 16) | 1));
    return stream;
}

// A real, all-black PNG of one bit per pixel: 20000 x 20000 takes some 300 KB to send and 1.6 GB to decode.
inline std::string blackPng(std::uint32_t width, std::uint32_t height) {
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += std::string{1, 0, 0, 0, 0};  // bit depth 1, grayscale, deflate, no filter, no interlace
    // Every row is a filter byte and the packed pixels, all zero.
    const std::uint64_t size = static_cast<std::uint64_t>(height) * (1 + (width + 7) / 8);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", zlibZeros(size)) + pngChunk("IEND", "");
}

// A JPEG that is only a start marker and a frame header declaring the size.
inline std::string forgedJpeg(std::uint16_t width, std::uint16_t height) {
    std::string bytes = "\xff\xd8\xff\xc0";
    bytes += std::string{0, 11, 8};
    appendBigEndian16(bytes, height);
    appendBigEndian16(bytes, width);
    bytes += std::string{1, 1, 0x11, 0};
    return bytes + "\xff\xd9";
}

inline std::string jpegSegment(std::uint8_t marker, const std::string& body) {
    std::string segment = {'\xff', static_cast<char>(marker)};
    appendBigEndian16(segment, static_cast<std::uint32_t>(body.size() + 2));
    return segment + body;
}

// One scan of the single component over coefficients first..last, first pass (no refinement).
inline std::string jpegScanHeader(int first, int last) {
    return jpegSegment(0xda, std::string{1, 1, 0x00, static_cast<char>(first), static_cast<char>(last), 0});
}

// A real progressive, all-grey JPEG (one component) whose coefficients are sent again and again: after its
// DC scan, `acScans` scans of all 63 AC coefficients that each say "every block is zero" in a few bytes, yet
// make the decoder visit every block of the picture. 2048 x 2048 with 130,000 scans is some 2 MB and takes
// a minute to decode; with a few scans it is an ordinary picture.
inline std::string progressiveJpeg(std::uint16_t width, std::uint16_t height, int acScans) {
    std::string bytes = "\xff\xd8";
    bytes += jpegSegment(0xdb, std::string(1, 0) + std::string(64, 1));  // one quantisation table of 1s
    std::string frame = {8};
    appendBigEndian16(frame, height);
    appendBigEndian16(frame, width);
    frame += std::string{1, 1, 0x11, 0};
    bytes += jpegSegment(0xc2, frame);
    // Each table holds one symbol of a one-bit code "0": DC difference 0, and AC EOB run of 2^14 blocks.
    bytes += jpegSegment(0xc4, std::string{0x00, 1} + std::string(15, 0) + std::string(1, 0x00));
    bytes += jpegSegment(0xc4, std::string{0x10, 1} + std::string(15, 0) + std::string(1, '\xe0'));
    const std::uint64_t blocks = static_cast<std::uint64_t>((width + 7) / 8) * ((height + 7) / 8);
    // DC: one "0" bit per block; padded with 1s to the byte, as every scan ends.
    std::string dc((blocks + 7) / 8, 0);
    if (blocks % 8 != 0) dc.back() = static_cast<char>(0xff >> (blocks % 8));
    bytes += jpegScanHeader(0, 0) + dc;
    // AC: runs of 16384 blocks, the code bit and 14 extra bits of 0 each; a run longer than the blocks
    // left ends with the scan.
    const std::uint64_t runs = (blocks + 16383) / 16384;
    std::string ac((runs * 15 + 7) / 8, 0);
    if ((runs * 15) % 8 != 0) ac.back() = static_cast<char>(0xff >> ((runs * 15) % 8));
    const std::string scan = jpegScanHeader(1, 63) + ac;
    bytes.reserve(bytes.size() + scan.size() * static_cast<std::size_t>(acScans) + 2);
    for (int i = 0; i < acScans; ++i) bytes += scan;
    return bytes + "\xff\xd9";
}

}  // namespace hostile_pictures
