// The instance data block of a LinePak control: 16 bytes, packed, at fixed offsets that the
// property table hands to the host.
#pragma once

#include "vbhost/control_interface.h"

#include <linepak/contract.h>

#include <cstddef>
#include <cstdint>

namespace linepak {

#pragma pack(push, 1)
struct LinePakData {
    CciString InFile;           // input path; 0 means empty
    CciString OutFile;          // output path for encoding; 0 means empty
    std::uint8_t Type;          // 0 UU, 1 XX, 2 AutoDetect
    std::int16_t Open;          // -1: open each decoded file; anything else: do not
    std::uint8_t Action;        // 0 decode, 1 encode; the last value set
    std::int16_t LinesPerFile;  // encoded lines per output file; below 1: no splitting
    std::int16_t Result;        // outcome of the last operation
};
#pragma pack(pop)

static_assert(sizeof(LinePakData) == 16);
static_assert(offsetof(LinePakData, InFile) == 0);
static_assert(offsetof(LinePakData, OutFile) == 4);
static_assert(offsetof(LinePakData, Type) == 8);
static_assert(offsetof(LinePakData, Open) == 9);
static_assert(offsetof(LinePakData, Action) == 11);
static_assert(offsetof(LinePakData, LinesPerFile) == 12);
static_assert(offsetof(LinePakData, Result) == 14);


extern const CciModel kLinePakModel;
extern const CciModelInfo kLinePakModelInfo;

} // namespace linepak
