// Character grids: a picture written as rows of text, one character a pixel, with a palette that
// gives each character its colour. A grid is checked while the program is compiled, so a row of
// the wrong length or a character without a colour stops the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace art::detail {

// One palette entry: the character and its colour as 0xAARRGGBB.
struct Swatch {
    char key;
    std::uint32_t argb;
};

// '.' is the transparent pixel in every grid; no palette may give it a colour.
inline constexpr char transparentKey = '.';

// The sixteen colours of the VGA palette. Lower case is the dark half, upper case the bright
// half; light grey, dark grey, black and white carry the 3-D look (faces light grey, light from
// the top left in white, shadow to the bottom right in dark grey).
inline constexpr Swatch vga[] = {
    {'k', 0xff000000},  // black
    {'r', 0xff800000},  // dark red
    {'g', 0xff008000},  // dark green
    {'y', 0xff808000},  // dark yellow (olive)
    {'b', 0xff000080},  // dark blue (navy)
    {'m', 0xff800080},  // dark magenta (purple)
    {'c', 0xff008080},  // dark cyan (teal)
    {'s', 0xffc0c0c0},  // light grey (the face colour)
    {'d', 0xff808080},  // dark grey (shadow)
    {'R', 0xffff0000},  // red
    {'G', 0xff00ff00},  // green
    {'Y', 0xffffff00},  // yellow
    {'B', 0xff0000ff},  // blue
    {'M', 0xffff00ff},  // magenta
    {'C', 0xff00ffff},  // cyan
    {'w', 0xffffffff},  // white (highlight)
};

struct Grid {
    int width = 0;
    int height = 0;
    std::span<const std::string_view> rows;
    std::span<const Swatch> palette;
};

constexpr bool hasKey(std::span<const Swatch> palette, char key) {
    for (const Swatch& s : palette) {
        if (s.key == key) {
            return true;
        }
    }
    return false;
}

// What is wrong with a grid, or an empty text when nothing is.
constexpr std::string_view gridFault(int width, std::span<const std::string_view> rows,
                                     std::span<const Swatch> palette) {
    if (width <= 0 || rows.empty()) {
        return "empty grid";
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i].key == transparentKey) {
            return "the palette gives the transparent character a colour";
        }
        for (std::size_t j = i + 1; j < palette.size(); ++j) {
            if (palette[i].key == palette[j].key) {
                return "a palette character is given twice";
            }
        }
    }
    for (std::string_view row : rows) {
        if (row.size() != static_cast<std::size_t>(width)) {
            return "a row differs from the grid's width";
        }
        for (char ch : row) {
            if (ch != transparentKey && !hasKey(palette, ch)) {
                return "a character has no colour in the palette";
            }
        }
    }
    return {};
}

// Builds a grid for a constant: a faulty grid throws during constant evaluation, which the
// compiler reports as an error at the grid's definition.
consteval Grid checkedGrid(int width, std::span<const std::string_view> rows,
                           std::span<const Swatch> palette) {
    if (!gridFault(width, rows, palette).empty()) {
        throw "malformed picture grid";
    }
    return Grid{width, static_cast<int>(rows.size()), rows, palette};
}

}  // namespace art::detail
