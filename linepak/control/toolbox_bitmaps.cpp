// The toolbox pictures of the LinePak control: drawn here as character grids, one character per
// pixel, and turned into .bmp file images the first time each one is asked for.
#include "toolbox_bitmaps.h"

#include "vbhost/control_interface.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace linepak {

namespace {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The standard 16-colour VGA palette; a hex digit in the grids below is an index into it.
constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, // 0 black
    {0x80, 0x00, 0x00}, // 1 dark red
    {0x00, 0x80, 0x00}, // 2 dark green
    {0x80, 0x80, 0x00}, // 3 dark yellow
    {0x00, 0x00, 0x80}, // 4 dark blue
    {0x80, 0x00, 0x80}, // 5 dark magenta
    {0x00, 0x80, 0x80}, // 6 dark cyan
    {0xC0, 0xC0, 0xC0}, // 7 light grey
    {0x80, 0x80, 0x80}, // 8 dark grey
    {0xFF, 0x00, 0x00}, // 9 red
    {0x00, 0xFF, 0x00}, // A green
    {0xFF, 0xFF, 0x00}, // B yellow
    {0x00, 0x00, 0xFF}, // C blue
    {0xFF, 0x00, 0xFF}, // D magenta
    {0x00, 0xFF, 0xFF}, // E cyan
    {0xFF, 0xFF, 0xFF}, // F white
}};

constexpr std::array<Rgb, 2> kMonoPalette = {{{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}};

constexpr std::uint8_t kBlack = 0x0;
constexpr std::uint8_t kDarkGrey = 0x8;
constexpr std::uint8_t kWhite = 0xF;

// A 16-colour button is 28 x 28: a one-pixel bevel on one side and a two-pixel bevel on the other
// around a 25 x 25 face.
constexpr std::size_t kButtonSize = 28;
constexpr std::size_t kFaceSize = kButtonSize - 3;

using Face = std::array<std::string_view, kFaceSize>;

// The button face: a dog-eared page of encoded text (a short "begin" line, full-length lines, the
// short last line and "end") with a blue arrow going into it, on the light grey of the button.
constexpr Face kVgaFace = {
    "7777777777777777777777777",
    "7777777777000000000777777",
    "77777777770FFFFFFF0077777",
    "77777777770F00000F0707777",
    "77777777770FFFFFFF0770777",
    "77777777770FFFFFFF0000077",
    "77777777770FFFFFFFFFFF087",
    "77770777770F00000F000F087",
    "77770077770FFFFFFFFFFF087",
    "77770C07770F000F00000F087",
    "70000CC0770FFFFFFFFFFF087",
    "70CCCCCC070F0000000F0F087",
    "70CCCCCCC00FFFFFFFFFFF087",
    "70CCCCCC070F00F000000F087",
    "70000CC0770FFFFFFFFFFF087",
    "77770C07770F000000F00F087",
    "77770077770FFFFFFFFFFF087",
    "77770777770F0000FFFFFF087",
    "77777777770FFFFFFFFFFF087",
    "77777777770F000FFFFFFF087",
    "77777777770FFFFFFFFFFF087",
    "77777777770FFFFFFFFFFF087",
    "7777777777000000000000087",
    "7777777777788888888888887",
    "7777777777777777777777777",
};

// The same picture for EGA screens, whose pixels are about a third taller than wide: the page and
// the arrow are drawn about three quarters as tall so that they keep their proportions there.
constexpr Face kEgaFace = {
    "7777777777777777777777777",
    "7777777777777777777777777",
    "7777777777777777777777777",
    "7777777777777777777777777",
    "7777777777000000000077777",
    "77777777770FFFFFFFF007777",
    "77777777770F00000FF070777",
    "77777777770FFFFFFFF000077",
    "77770077770FFFFFFFFFFF087",
    "77770C07770F00000F000F087",
    "70000CC0770FFFFFFFFFFF087",
    "70CCCCCC070F000F00000F087",
    "70CCCCCCC00FFFFFFFFFFF087",
    "70CCCCCC070F0000000F0F087",
    "70000CC0770FFFFFFFFFFF087",
    "77770C07770F0000FFFFFF087",
    "77770077770FFFFFFFFFFF087",
    "77777777770F000FFFFFFF087",
    "77777777770FFFFFFFFFFF087",
    "7777777777000000000000087",
    "7777777777788888888888887",
    "7777777777777777777777777",
    "7777777777777777777777777",
    "7777777777777777777777777",
    "7777777777777777777777777",
};

// The monochrome button, 24 x 22, bevel included: '#' black, '.' white.
constexpr std::size_t kMonoWidth = 24;
constexpr std::size_t kMonoHeight = 22;
constexpr std::array<std::string_view, kMonoHeight> kMonoPicture = {
    "########################",
    "#.....................##",
    "#.........########....##",
    "#.........#......##...##",
    "#.........#.####.#.#..##",
    "#.........#......####.##",
    "#...#.....#.........#.##",
    "#...##....#.####.##.#.##",
    "#...###...#.........#.##",
    "#.######..#.##.####.#.##",
    "#.#######.#.........#.##",
    "#.######..#.#####.#.#.##",
    "#...###...#.........#.##",
    "#...##....#.###.....#.##",
    "#...#.....#.........#.##",
    "#.........#.##......#.##",
    "#.........#.........#.##",
    "#.........###########.##",
    "#.....................##",
    "#.....................##",
    "########################",
    "########################",
};

constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

template <std::size_t Rows>
constexpr bool isGrid(const std::array<std::string_view, Rows>& rows, std::size_t width, bool hex) {
    for (std::string_view row : rows) {
        if (row.size() != width) {
            return false;
        }
        for (char c : row) {
            if (hex ? hexDigit(c) < 0 : (c != '#' && c != '.')) {
                return false;
            }
        }
    }
    return true;
}

static_assert(isGrid(kVgaFace, kFaceSize, true));
static_assert(isGrid(kEgaFace, kFaceSize, true));
static_assert(isGrid(kMonoPicture, kMonoWidth, false));

// Palette indices, top row first.
struct Picture {
    std::size_t width;
    std::size_t height;
    std::vector<std::uint8_t> pixels;
};

// A raised button has a white top and left edge and a dark grey and black bottom and right edge.
// Pressed, the bevel is inverted and the face sits one pixel further down and right.
Picture button(const Face& face, bool pressed) {
    Picture picture{kButtonSize, kButtonSize, std::vector<std::uint8_t>(kButtonSize * kButtonSize)};
    constexpr std::size_t last = kButtonSize - 1;
    for (std::size_t y = 0; y < kButtonSize; ++y) {
        for (std::size_t x = 0; x < kButtonSize; ++x) {
            std::uint8_t index = 0;
            if (!pressed) {
                if (x == last || y == last) {
                    index = kBlack;
                } else if (x == 0 || y == 0) {
                    index = kWhite;
                } else if (x == last - 1 || y == last - 1) {
                    index = kDarkGrey;
                } else {
                    index = static_cast<std::uint8_t>(hexDigit(face[y - 1][x - 1]));
                }
            } else {
                if (x == 0 || y == 0) {
                    index = kBlack;
                } else if (x == last || y == last) {
                    index = kWhite;
                } else if (x == 1 || y == 1) {
                    index = kDarkGrey;
                } else {
                    index = static_cast<std::uint8_t>(hexDigit(face[y - 2][x - 2]));
                }
            }
            picture.pixels[y * kButtonSize + x] = index;
        }
    }
    return picture;
}

Picture monoPicture() {
    Picture picture{kMonoWidth, kMonoHeight, {}};
    picture.pixels.reserve(kMonoWidth * kMonoHeight);
    for (std::string_view row : kMonoPicture) {
        for (char c : row) {
            picture.pixels.push_back(c == '#' ? 0 : 1);
        }
    }
    return picture;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

// An uncompressed bottom-up .bmp file image with a full palette of 2^bitsPerPixel entries.
std::vector<std::uint8_t> bmpFile(const Picture& picture, unsigned bitsPerPixel, std::span<const Rgb> palette) {
    constexpr std::uint32_t fileHeaderSize = 14;
    constexpr std::uint32_t infoHeaderSize = 40;
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    const std::uint32_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + 4 * static_cast<std::uint32_t>(palette.size());
    const std::uint32_t fileSize = pixelOffset + stride * height;

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, fileSize);
    put32(out, 0); // two reserved words
    put32(out, pixelOffset);

    put32(out, infoHeaderSize);
    put32(out, width);
    put32(out, height); // positive: rows stored bottom-up
    put16(out, 1);      // planes
    put16(out, bitsPerPixel);
    put32(out, 0); // no compression
    put32(out, stride * height);
    put32(out, 0); // no preferred resolution
    put32(out, 0);
    put32(out, 0); // all 2^bitsPerPixel colours used
    put32(out, 0); // all colours important

    for (const Rgb& colour : palette) {
        out.push_back(colour.blue);
        out.push_back(colour.green);
        out.push_back(colour.red);
        out.push_back(0);
    }

    const unsigned perByte = 8 / bitsPerPixel;
    for (std::size_t y = picture.height; y-- > 0;) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + stride, 0);
        for (std::size_t x = 0; x < picture.width; ++x) {
            const auto shift = static_cast<unsigned>(8 - bitsPerPixel * (1 + x % perByte));
            const std::uint8_t index = picture.pixels[y * picture.width + x];
            out[rowStart + x / perByte] = static_cast<std::uint8_t>(out[rowStart + x / perByte] | (index << shift));
        }
    }
    return out;
}

} // namespace

const std::vector<std::uint8_t>* toolboxBitmap(std::uint16_t id) {
    switch (id) {
    case kToolboxBitmapUp: {
        static const std::vector<std::uint8_t> bmp = bmpFile(button(kVgaFace, false), 4, kVgaPalette);
        return &bmp;
    }
    case kToolboxBitmapDown: {
        static const std::vector<std::uint8_t> bmp = bmpFile(button(kVgaFace, true), 4, kVgaPalette);
        return &bmp;
    }
    case kToolboxBitmapMono: {
        static const std::vector<std::uint8_t> bmp = bmpFile(monoPicture(), 1, kMonoPalette);
        return &bmp;
    }
    case kToolboxBitmapEga: {
        static const std::vector<std::uint8_t> bmp = bmpFile(button(kEgaFace, false), 4, kVgaPalette);
        return &bmp;
    }
    default:
        return nullptr;
    }
}

} // namespace linepak

extern "C" __attribute__((visibility("default"))) const void* CciFindResource(uint16_t kind, uint16_t id,
                                                                               uint32_t* size) {
    const std::vector<std::uint8_t>* bmp = kind == CCI_RESOURCE_BITMAP ? linepak::toolboxBitmap(id) : nullptr;
    if (size != nullptr) {
        *size = bmp != nullptr ? static_cast<uint32_t>(bmp->size()) : 0;
    }
    return bmp != nullptr ? bmp->data() : nullptr;
}

static_assert(std::is_same_v<decltype(&CciFindResource), CciFindResourceFn>);
