/*
 * Saves, loads and decodes pictures, and reads their headers and scan counts without decoding
 * them. Round trips go through files in the test's asset folder, while damaged or costly input is
 * mostly built in memory. The local builders make bare headers that may declare any size, and the
 * shared ones in hostile_pictures make complete streams that can really be decoded. Refused input
 * must yield no value, and nearly every such check also looks at the reason given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "RenderTestSupport.h"
#include "tests/engine_media/HostilePictures.h"

using namespace engine;

class ImageTest : public RenderTest {};

TEST_F(ImageTest, PngRoundTripIsExactWithAlpha) {
    RgbaImage image = solidImage(5, 3, Color4B(10, 20, 30, 40));
    // One odd pixel in the last corner reveals flipped rows, which an even fill would hide. The
    // low alpha of 40 would reveal colours that were multiplied by alpha and lost precision on the
    // way.
    setPixel(image, 4, 2, Color4B(250, 0, 128, 255));
    const std::string path = m_assets + "a.png";
    ASSERT_TRUE(Image::saveFile(image, path));
    const auto loaded = Image::loadFile(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 5u);
    EXPECT_EQ(loaded->height, 3u);
    EXPECT_EQ(loaded->pixels, image.pixels);
}

TEST_F(ImageTest, JpgIsChosenByExtensionAndLoadsOpaque) {
    const RgbaImage image = solidImage(16, 16, Color4B(200, 100, 50, 255));
    // The second name covers both the longer extension and capital letters.
    for (const char* name : {"b.jpg", "c.JPEG"}) {
        const std::string path = m_assets + name;
        ASSERT_TRUE(Image::saveFile(image, path)) << name;
        const auto loaded = Image::loadFile(path);
        ASSERT_TRUE(loaded.has_value());
        // JPEG is lossy, so the colour may be off by up to 6, where the PNG test compares exactly.
        EXPECT_TRUE(sameColor(pixel(*loaded, 8, 8), Color4B(200, 100, 50, 255), 6)) << pixel(*loaded, 8, 8);
        // A JPG file starts with the SOI marker.
        const auto bytes = FileUtils::getInstance().getDataFromFile(path);
        ASSERT_TRUE(bytes && bytes->size() > 2);
        EXPECT_EQ((*bytes)[0], 0xFF);
        EXPECT_EQ((*bytes)[1], 0xD8);
    }
}

TEST_F(ImageTest, RefusesUnknownNamesAndEmptyImages) {
    EXPECT_FALSE(Image::saveFile(solidImage(2, 2, Color4B::WHITE), m_assets + "d.bmp"));
    EXPECT_TRUE(logged("unknown picture type"));
    // The extension is a known one, so here it is the missing pixels that are refused.
    EXPECT_FALSE(Image::saveFile(RgbaImage{}, m_assets + "e.png"));
}

TEST_F(ImageTest, DecodingGarbageGivesAReason) {
    std::string error;
    // Begins like a PNG, but is seven bytes long where the signature alone takes eight.
    const std::vector<std::uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Image::decode(garbage, &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Image::decode({}, &error).has_value());
    EXPECT_FALSE(Image::loadFile(m_assets + "missing.png", &error).has_value());
    // For a file the reason names the path, so the message can be understood on its own.
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

// Only PNG and JPEG are decoded: the other formats SDL_image knows are never parsed.
TEST_F(ImageTest, OnlyPngAndJpegAreDecoded) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" )"
                            R"(height="4" fill="red"/></svg>)";
    std::vector<std::uint8_t> bmp{'B', 'M'};
    bmp.resize(70, 0);
    // The little-endian fields of a plausible BMP: pixel data at 54, an info header of 40 bytes, 1
    // x 1 pixel, one plane, 24 bits. Its single row needs four bytes with padding and ends at 58,
    // within the 70, so the picture is turned down for its format and not for being cut.
    bmp[10] = 54, bmp[14] = 40, bmp[18] = 1, bmp[22] = 1, bmp[26] = 1, bmp[28] = 24;
    const std::vector<std::vector<std::uint8_t>> foreign{{svg.begin(), svg.end()}, bmp};
    for (const auto& bytes : foreign) {
        std::string error;
        EXPECT_FALSE(Image::decode(bytes, &error).has_value());
        EXPECT_EQ(error, "not a PNG or JPEG picture");
    }
    // The counterpart: a small PNG still decodes, so the refusals above are not a decoder that
    // refuses everything.
    const std::string png = m_assets + "two.png";
    ASSERT_TRUE(Image::saveFile(solidImage(2, 2, Color4B::WHITE), png));
    EXPECT_TRUE(Image::loadFile(png).has_value());
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// Here width is the number of bytes written: 640 in 2 bytes gives shifts of 8 and 0, so 0x02 and
// then 0x80.
void appendBigEndian(Bytes& bytes, std::uint32_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG signature and IHDR chunk declaring the size; no pixels follow.
Bytes pngHeader(std::uint32_t width, std::uint32_t height, std::uint32_t chunkLength = 13) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Written as given, without changing what follows, so a caller can declare a wrong length of
    // 12 over an otherwise normal header.
    appendBigEndian(bytes, chunkLength, 4);
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    appendBigEndian(bytes, width, 4);
    appendBigEndian(bytes, height, 4);
    // Eight bits a channel, RGBA, then three zero method bytes. The last four zeros stand where
    // the CRC belongs; it is not computed, so the header tests depend on readHeader accepting it
    // as it is.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

void appendSegment(Bytes& bytes, std::uint8_t marker, const Bytes& payload) {
    bytes.insert(bytes.end(), {0xff, marker});
    // A JPEG segment's length counts its own two bytes but not the marker: a payload of 65 is
    // written as 67.
    appendBigEndian(bytes, static_cast<std::uint32_t>(payload.size() + 2), 2);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

// SOI, the usual segments before a frame (APP0, APP1, DQT, DHT, fill bytes), then the frame header.
Bytes jpegHeader(std::uint8_t frameMarker, std::uint32_t width, std::uint32_t height) {
    Bytes bytes{0xff, 0xd8};
    appendSegment(bytes, 0xe0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    // A payload of nothing but 0xff looks like a run of marker prefixes. A reader gets past it
    // only by following the segment's length, not by searching for the next marker.
    appendSegment(bytes, 0xe1, Bytes(3000, 0xff));
    appendSegment(bytes, 0xdb, Bytes(65, 1));
    appendSegment(bytes, 0xc4, Bytes(30, 2));
    // A fill byte: a marker may be preceded by extra 0xff bytes, and the frame's own 0xff comes
    // right after this one.
    bytes.push_back(0xff);
    Bytes frame{8};
    // JPEG stores height before width, the other way round from PNG, so the cases with unequal
    // sides catch a mix-up.
    appendBigEndian(frame, height, 2);
    appendBigEndian(frame, width, 2);
    frame.insert(frame.end(), {1, 1, 0x11, 0});
    appendSegment(bytes, frameMarker, frame);
    bytes.insert(bytes.end(), {0xff, 0xd9});
    return bytes;
}

}  // namespace

TEST_F(ImageTest, HeadersGiveTheDeclaredSizeWithoutDecoding) {
    const std::string png = m_assets + "h.png";
    const std::string jpg = m_assets + "h.jpg";
    ASSERT_TRUE(Image::saveFile(solidImage(5, 3, Color4B::WHITE), png));
    ASSERT_TRUE(Image::saveFile(solidImage(16, 9, Color4B::WHITE), jpg));
    struct Case {
        const char* name;
        Bytes bytes;
        Image::Header::Format format;
        std::uint32_t width;
        std::uint32_t height;
    };
    // The saved files show that real encoder output is read. The built ones declare sizes such as
    // 20000 x 30000 with no pixel data behind them, which can succeed only if nothing is decoded.
    const Case cases[] = {
        {"a saved PNG", *FileUtils::getInstance().getDataFromFile(png), Image::Header::Format::Png, 5, 3},
        {"a saved JPG", *FileUtils::getInstance().getDataFromFile(jpg), Image::Header::Format::Jpeg, 16, 9},
        {"a PNG declaring 20000 x 20000", pngHeader(20000, 20000), Image::Header::Format::Png, 20000, 20000},
        {"a baseline JPG behind other segments", jpegHeader(0xc0, 20000, 30000), Image::Header::Format::Jpeg,
         20000, 30000},
        {"a progressive JPG", jpegHeader(0xc2, 640, 100), Image::Header::Format::Jpeg, 640, 100},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto header = Image::readHeader(c.bytes, &error);
        ASSERT_TRUE(header.has_value()) << c.name << ": " << error;
        EXPECT_EQ(header->format, c.format) << c.name;
        EXPECT_EQ(header->width, c.width) << c.name;
        EXPECT_EQ(header->height, c.height) << c.name;
    }
}

TEST_F(ImageTest, DamagedOrForeignHeadersAreRefusedWithAReason) {
    Bytes sosFirst{0xff, 0xd8};
    appendSegment(sosFirst, 0xda, {1, 2, 3});
    Bytes cutJpeg = jpegHeader(0xc0, 10, 10);
    // The frame's payload and the end marker make up the last 11 bytes. Dropping 8 leaves the
    // precision and the height, so the header breaks off just before the width.
    cutJpeg.resize(cutJpeg.size() - 8);
    Bytes chainOfComments{0xff, 0xd8};
    // Each empty comment is a well-formed segment of four bytes, so only a limit on their number
    // ends the walk through these 8000 bytes with this reason.
    for (int i = 0; i < 2000; ++i) appendSegment(chainOfComments, 0xfe, {});
    const Bytes pngStart = pngHeader(10, 10);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // Two cases sit right on a boundary. The PNG cut at 20 bytes keeps signature, length, type and
    // width (8 + 4 + 4 + 4) but lacks its height. The width 0x80000000 is one more than the
    // largest value of 31 bits.
    const Case cases[] = {
        {"nothing", {}, "not a PNG or JPEG"},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG or JPEG"},
        {"a PNG cut inside its header", Bytes(pngStart.begin(), pngStart.begin() + 20), "cut short"},
        {"a PNG whose first chunk is not IHDR", pngHeader(10, 10, 12), "IHDR"},
        {"a PNG of width zero", pngHeader(0, 10), "size of zero"},
        {"a PNG beyond 31 bits", pngHeader(0x80000000u, 1), "range"},
        {"a JPG whose data starts before a frame", sosFirst, "without a frame header"},
        {"a JPG cut inside its frame header", cutJpeg, "cut short"},
        {"a JPG of height zero (given later)", jpegHeader(0xc0, 10, 0), "size of zero"},
        {"a JPG of endless tiny segments", chainOfComments, "too many segments"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Image::readHeader(c.bytes, &error).has_value()) << c.name;
        // Looks for a part of the reason only, so the wording around it can change freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(ImageTest, FileHeadersRefuseWhatIsNotARegularFileWithoutWaiting) {
    const std::string png = m_assets + "f.png";
    ASSERT_TRUE(Image::saveFile(solidImage(7, 2, Color4B::WHITE), png));
    const auto header = Image::readFileHeader(png);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, 7u);
    EXPECT_EQ(header->height, 2u);

    // A FIFO without a writer would block an ordinary open for ever.
    const std::string fifo = m_assets + "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Besides the pipe these are a directory and a device that can be read without end. All three
    // must be recognised by their kind, not by trying to read them.
    for (const std::string& path : {fifo, m_assets, std::string("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(Image::readFileHeader(path, &error).has_value()) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    std::string error;
    // A missing file is told apart from one of the wrong kind by its reason.
    EXPECT_FALSE(Image::readFileHeader(m_assets + "missing.png", &error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

// A progressive JPEG of many scans costs a pass over the whole picture per scan: 130,000 of them in 2 MB
// took a minute to decode. Up to the limit it is an ordinary picture; past it, it is refused unread.
TEST_F(ImageTest, AJpegOfMoreScansThanARealPictureHasIsRefusedBeforeDecoding) {
    struct Case {
        std::uint16_t side;
        int acScans;
        bool decodes;
    };
    // The DC scan counts too, so kMaxJpegScans - 1 AC scans make exactly the permitted number and
    // still decode, while one more is refused. With the limit of 100 that is 99 against 100 AC
    // scans.
    const Case cases[] = {
        {64, 9, true},
        {2048, static_cast<int>(Image::kMaxJpegScans) - 1, true},
        {2048, static_cast<int>(Image::kMaxJpegScans), false},
        {2048, 130000, false},
    };
    for (const Case& c : cases) {
        const auto bytes = bytesOf(hostile_pictures::progressiveJpeg(c.side, c.side, c.acScans));
        // The second argument lifts the counting limit to 1,048,576, so that even the 130,001
        // scans of the last case are counted in full.
        EXPECT_EQ(Image::countJpegScans(bytes, 1u << 20), static_cast<std::size_t>(c.acScans) + 1);
        std::string error;
        const auto image = Image::decode(bytes, &error);
        EXPECT_EQ(image.has_value(), c.decodes) << c.acScans << " scans: " << error;
        if (c.decodes) {
            EXPECT_EQ(image->width, c.side);
            // With all coefficients zero each sample is the middle value 128, so a decoded picture
            // is even grey.
            EXPECT_TRUE(sameColor(pixel(*image, 3, 3), Color4B(128, 128, 128, 255), 2))
                << pixel(*image, 3, 3);
        } else {
            EXPECT_EQ(error, "JPEG of more than 100 scans");
        }
    }
}

TEST_F(ImageTest, ScansAreCountedOverTheImageDataNotInsideSegments) {
    const std::string path = m_assets + "baseline.jpg";
    ASSERT_TRUE(Image::saveFile(solidImage(40, 30, Color4B(200, 100, 50, 255)), path));
    const auto baseline = FileUtils::getInstance().getDataFromFile(path);
    ASSERT_TRUE(baseline.has_value());
    EXPECT_EQ(Image::countJpegScans(*baseline), 1u);
    // A comment segment full of start-of-scan markers is not a scan.
    std::string commented = hostile_pictures::progressiveJpeg(16, 16, 2);
    // Inserted after the two bytes of the start marker. The body is 1000 bytes of 0xff followed by
    // 3000 of 0xda, so a plain search of the bytes would find a start of scan where the two runs
    // meet.
    commented.insert(2,
                     hostile_pictures::jpegSegment(0xfe, std::string(3000, '\xda').insert(0, 1000, '\xff')));
    // One DC scan and two AC scans, with nothing added by the comment.
    EXPECT_EQ(Image::countJpegScans(bytesOf(commented)), 3u);
    EXPECT_EQ(Image::countJpegScans(bytesOf(hostile_pictures::blackPng(4, 4))), 0u);
    // The picture also still decodes, so the inserted segment is valid and the count above is that
    // of a working file.
    EXPECT_TRUE(Image::decode(bytesOf(commented)).has_value());
}
