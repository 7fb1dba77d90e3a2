// The toolbox pictures: each is a well-formed .bmp file image of the right size and depth, the
// pressed button is the raised one with its bevel inverted and its face moved, and the host
// entry hands out the same bytes.
#include "toolbox_bitmaps.h"

#include "vbhost/control_interface.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Checks the toolbox pictures by decoding their raw bytes here instead of relying on an image
// library. readInfo turns the header bytes into a BmpInfo, and pixel and paletteColour use the
// resulting layout to look up single values. The first test settles header, size, padding and
// palette; the next two read palette indices at given coordinates to check what is drawn. The last
// two cover ids without a picture and the C entry point, which must return the very pointer held
// by the vector from toolboxBitmap.
extern "C" const void* CciFindResource(uint16_t kind, uint16_t id, uint32_t* size);

namespace {

// Little-endian read through at(), so a truncated image throws std::out_of_range instead of
// reading past the end. The result is already 32 bits wide and unsigned, which lets le32 shift the
// upper half by 16 without touching a sign bit.
std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at) | (b.at(at + 1) << 8));
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// The headers of a .bmp file image as read back from its bytes.
struct BmpInfo {
    std::uint32_t fileSize;
    std::uint32_t reserved;
    std::uint32_t pixelOffset;
    std::uint32_t infoSize;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t planes;
    std::uint32_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::uint32_t coloursUsed;
    // Bytes per stored row, padding included; computed by readInfo, since the header has no such
    // field.
    std::uint32_t stride;
};

BmpInfo readInfo(const std::vector<std::uint8_t>& b) {
    BmpInfo info{};
    info.fileSize = le32(b, 2);
    info.reserved = le32(b, 6);
    info.pixelOffset = le32(b, 10);
    info.infoSize = le32(b, 14);
    // Width and height are signed in the format: a negative height would mark rows stored
    // top-down, which pixel does not handle.
    info.width = static_cast<std::int32_t>(le32(b, 18));
    info.height = static_cast<std::int32_t>(le32(b, 22));
    info.planes = le16(b, 26);
    info.bitsPerPixel = le16(b, 28);
    info.compression = le32(b, 30);
    info.imageSize = le32(b, 34);
    info.coloursUsed = le32(b, 46);
    // Rows are padded to whole 32-bit words. 28 pixels of 4 bits are 112 bits, giving 143 / 32 = 4
    // words or 16 bytes; 24 pixels of 1 bit give 55 / 32 = 1 word or 4 bytes.
    info.stride = (static_cast<std::uint32_t>(info.width) * info.bitsPerPixel + 31) / 32 * 4;
    return info;
}

// Palette index of the pixel at (x, y), y counted from the top.
unsigned pixel(const std::vector<std::uint8_t>& b, const BmpInfo& info, int x, int y) {
    // Rows are stored bottom-up, so in a picture 28 high y = 0 is stored row 27.
    const auto row = static_cast<std::uint32_t>(info.height - 1 - y);
    const auto bit = static_cast<std::uint32_t>(x) * info.bitsPerPixel;
    const std::uint8_t byte = b.at(info.pixelOffset + row * info.stride + bit / 8);
    // The leftmost pixel sits in the highest bits of its byte. With 4 bits, x = 0 shifts by 4 and
    // x = 1 by 0; with 1 bit, x = 0 shifts by 7.
    const std::uint32_t shift = 8 - info.bitsPerPixel - bit % 8;
    return (byte >> shift) & ((1u << info.bitsPerPixel) - 1);
}

// Palette entry i as 0xRRGGBB.
std::uint32_t paletteColour(const std::vector<std::uint8_t>& b, std::size_t i) {
    // The palette follows the 14-byte file header and the 40-byte info header; its entries take
    // four bytes each, in the order blue, green, red, reserved.
    const std::size_t at = 54 + 4 * i;
    return (static_cast<std::uint32_t>(b.at(at + 2)) << 16) | (static_cast<std::uint32_t>(b.at(at + 1)) << 8) |
           b.at(at);
}

// Position is the palette index, so the order matters: the bevel test's 0x0, 0x7, 0x8 and 0xF
// stand for black, light grey, dark grey and white only because of it.
constexpr std::array<std::uint32_t, 16> kVga = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct Expected {
    std::uint16_t id;
    int width;
    int height;
    unsigned bitsPerPixel;
};

// Id, width, height and bits per pixel expected of each picture; both the format test and the host
// entry test walk this table.
constexpr Expected kPictures[] = {{8000, 28, 28, 4}, {8001, 28, 28, 4}, {8003, 24, 22, 1}, {8006, 28, 28, 4}};

TEST(ToolboxBitmaps, EachIsAWellFormedBmpOfItsSizeAndDepth) {
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(e.id);
        const std::vector<std::uint8_t>* bmp = linepak::toolboxBitmap(e.id);
        ASSERT_NE(bmp, nullptr);
        // Fatal, because readInfo needs the complete headers.
        ASSERT_GE(bmp->size(), 54u);
        EXPECT_EQ((*bmp)[0], 'B');
        EXPECT_EQ((*bmp)[1], 'M');
        const BmpInfo info = readInfo(*bmp);
        EXPECT_EQ(info.fileSize, bmp->size());
        EXPECT_EQ(info.reserved, 0u);
        EXPECT_EQ(info.infoSize, 40u);
        EXPECT_EQ(info.width, e.width);
        EXPECT_EQ(info.height, e.height); // positive: bottom-up
        EXPECT_EQ(info.planes, 1u);
        EXPECT_EQ(info.bitsPerPixel, e.bitsPerPixel);
        EXPECT_EQ(info.compression, 0u);
        const std::uint32_t colours = 1u << e.bitsPerPixel;
        // Zero is the format's way of saying that the palette has the full number of entries for
        // the depth.
        EXPECT_TRUE(info.coloursUsed == 0 || info.coloursUsed == colours) << info.coloursUsed;
        EXPECT_EQ(info.pixelOffset, 54 + 4 * colours);
        EXPECT_EQ(info.imageSize, info.stride * static_cast<std::uint32_t>(e.height));
        // No bytes may follow the pixels: 118 + 16 * 28 = 566 for a 28 x 28 picture, 62 + 4 * 22 =
        // 150 for the monochrome one.
        EXPECT_EQ(bmp->size(), info.pixelOffset + info.stride * static_cast<std::uint32_t>(e.height));

        // The bits after the last pixel of each row are padding and stay zero.
        const std::uint32_t usedBits = static_cast<std::uint32_t>(e.width) * e.bitsPerPixel;
        for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(e.height); ++row) {
            // Covers bits 112 to 127 of a 16-byte row, or 24 to 31 of a 4-byte one.
            for (std::uint32_t bit = usedBits; bit < info.stride * 8; ++bit) {
                const std::uint8_t byte = (*bmp)[info.pixelOffset + row * info.stride + bit / 8];
                ASSERT_EQ((byte >> (7 - bit % 8)) & 1, 0) << "row " << row << " bit " << bit;
            }
        }

        for (std::size_t i = 0; i < colours; ++i) {
            const std::uint32_t want = e.bitsPerPixel == 4 ? kVga[i] : (i == 0 ? 0x000000u : 0xFFFFFFu);
            EXPECT_EQ(paletteColour(*bmp, i), want) << "palette entry " << i;
        }

        // Built once: every request hands out the same image.
        EXPECT_EQ(linepak::toolboxBitmap(e.id), bmp);
    }
}

TEST(ToolboxBitmaps, PressedButtonInvertsTheBevelAndMovesTheFace) {
    const std::vector<std::uint8_t>& up = *linepak::toolboxBitmap(8000);
    const std::vector<std::uint8_t>& down = *linepak::toolboxBitmap(8001);
    EXPECT_NE(up, down);
    const BmpInfo upInfo = readInfo(up);
    const BmpInfo downInfo = readInfo(down);

    constexpr unsigned black = 0x0, darkGrey = 0x8, white = 0xF;
    // Top and left edges are read at 0 to 26, bottom and right at 1 to 27. The corners (27, 0) and
    // (0, 27), where the two edge colours meet, are therefore left unchecked.
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(i);
        // Raised: white top and left edge, black outer and dark grey inner bottom and right edge.
        EXPECT_EQ(pixel(up, upInfo, i, 0), white);
        EXPECT_EQ(pixel(up, upInfo, 0, i), white);
        EXPECT_EQ(pixel(up, upInfo, i + 1, 27), black);
        EXPECT_EQ(pixel(up, upInfo, 27, i + 1), black);
        if (i >= 1) {
            EXPECT_EQ(pixel(up, upInfo, i, 26), darkGrey);
            EXPECT_EQ(pixel(up, upInfo, 26, i), darkGrey);
        }
        // Pressed: black outer and dark grey inner top and left edge, white bottom and right edge.
        EXPECT_EQ(pixel(down, downInfo, i, 0), black);
        EXPECT_EQ(pixel(down, downInfo, 0, i), black);
        EXPECT_EQ(pixel(down, downInfo, i + 1, 27), white);
        EXPECT_EQ(pixel(down, downInfo, 27, i + 1), white);
        if (i >= 1) {
            EXPECT_EQ(pixel(down, downInfo, i, 1), darkGrey);
            EXPECT_EQ(pixel(down, downInfo, 1, i), darkGrey);
        }
    }

    // The face is the same picture, one pixel further down and right, and it is not blank.
    bool drawn = false;
    // The raised face spans 1 to 25 both ways, inside its bevel; shifted by one it fills 2 to 26
    // of the pressed button.
    for (int y = 1; y <= 25; ++y) {
        for (int x = 1; x <= 25; ++x) {
            const unsigned face = pixel(up, upInfo, x, y);
            ASSERT_EQ(pixel(down, downInfo, x + 1, y + 1), face) << x << "," << y;
            // Index 0x7 is the light grey background, so one pixel of another colour is enough to
            // count as drawn.
            drawn = drawn || face != 0x7;
        }
    }
    EXPECT_TRUE(drawn);
}

TEST(ToolboxBitmaps, MonochromeButtonHasABlackFrameAroundAWhiteFace) {
    const std::vector<std::uint8_t>& mono = *linepak::toolboxBitmap(8003);
    const BmpInfo info = readInfo(mono);
    int black = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 24; ++x) {
            const unsigned p = pixel(mono, info, x, y);
            if (x == 0 || y == 0 || x == 23 || y == 21) {
                ASSERT_EQ(p, 0u) << x << "," << y;
            }
            black += p == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(pixel(mono, info, 1, 1), 1u);
    // Neither blank nor solid inside the frame.
    const int frame = 2 * 24 + 2 * 20;
    // The frame has 88 pixels, two full rows and the 20 remaining pixels of two columns, so the
    // black count must lie between 129 and 263.
    EXPECT_GT(black, frame + 40);
    EXPECT_LT(black, 24 * 22 / 2);
}

TEST(ToolboxBitmaps, UnknownIdsHaveNoPicture) {
    // Includes the gaps between the known ids and their direct neighbours, along with both ends of
    // the 16-bit range.
    for (std::uint16_t id : std::initializer_list<std::uint16_t>{0, 1, 7999, 8002, 8004, 8005, 8007, 0xFFFF}) {
        EXPECT_EQ(linepak::toolboxBitmap(id), nullptr) << id;
    }
}

TEST(ToolboxBitmaps, HostEntryHandsOutTheSameBytesForBitmapsOnly) {
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(e.id);
        const std::vector<std::uint8_t>* bmp = linepak::toolboxBitmap(e.id);
        std::uint32_t size = 0;
        EXPECT_EQ(CciFindResource(CCI_RESOURCE_BITMAP, e.id, &size), bmp->data());
        EXPECT_EQ(size, bmp->size());

        for (std::uint16_t kind : std::initializer_list<std::uint16_t>{0, 1, 3, 0xFFFF}) {
            // A non-zero start value proves that a failed lookup writes 0 to the size.
            size = 12345;
            EXPECT_EQ(CciFindResource(kind, e.id, &size), nullptr) << "kind " << kind;
            EXPECT_EQ(size, 0u) << "kind " << kind;
        }
    }
    std::uint32_t size = 12345;
    EXPECT_EQ(CciFindResource(CCI_RESOURCE_BITMAP, 8002, &size), nullptr);
    EXPECT_EQ(size, 0u);
    // The size pointer is optional: null still yields the data.
    EXPECT_EQ(CciFindResource(CCI_RESOURCE_BITMAP, 8000, nullptr), linepak::toolboxBitmap(8000)->data());
}

} // namespace
