// The LinePak control class as the host registers it: model record, property table and event.
#include "linepak_data.h"

extern "C" CciLong LINEPAKCTLPROC(CciControl, CciWindow, uint16_t, uint16_t, CciLong);

namespace linepak {

namespace {

constexpr std::uint32_t kStored = CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA;

// The host implements these itself, so only the flag and id are filled in, with no name or offset
// into LinePakData.
constexpr CciPropertyInfo standard(std::uint16_t id) { return {nullptr, CCI_PF_STANDARD, id, 0, 0, 0, nullptr, 0}; }

const CciPropertyInfo kName = standard(CCI_STD_NAME);
const CciPropertyInfo kIndex = standard(CCI_STD_INDEX);
const CciPropertyInfo kLeft = standard(CCI_STD_LEFT);
const CciPropertyInfo kTop = standard(CCI_STD_TOP);
const CciPropertyInfo kTag = standard(CCI_STD_TAG);

// Position is the value: entry 1 must stay the text for TypeXX.
const char* const kTypeTexts[] = {"0 - UU Encode\\Decode", "1 - XX Encode\\Decode", "2 - AutoDetect"};
const char* const kActionTexts[] = {"0 - Decode", "1 - Encode"};

const CciPropertyInfo kInFile = {kPropInFile.data(), kStored, 0, CCI_DT_STRING, offsetof(LinePakData, InFile), 0, nullptr, 0};
const CciPropertyInfo kOutFile = {kPropOutFile.data(), kStored, 0, CCI_DT_STRING, offsetof(LinePakData, OutFile), 0, nullptr, 0};
// The closing 2 is the last index of kTypeTexts, so a further type needs both a text and a higher
// number here.
const CciPropertyInfo kType = {kPropType.data(), kStored, 0, CCI_DT_ENUM, offsetof(LinePakData, Type), 2, kTypeTexts, 2};
const CciPropertyInfo kOpen = {kPropOpen.data(), kStored, 0, CCI_DT_BOOL, offsetof(LinePakData, Open), 0, nullptr, 0};
// Built without kStored: assigning Action sends the control a message, which is how an assignment
// starts an operation, and the value is not flagged for saving.
const CciPropertyInfo kAction = {kPropAction.data(), CCI_PF_SET_MESSAGE | CCI_PF_GET_DATA | CCI_PF_NO_SHOW, 0, CCI_DT_ENUM,
                                 offsetof(LinePakData, Action), 0, kActionTexts, 1};
const CciPropertyInfo kLinesPerFile = {kPropLinesPerFile.data(), kStored, 0, CCI_DT_SHORT, offsetof(LinePakData, LinesPerFile),
                                       0, nullptr, 0};
// Carries an operation's outcome, so a running program may read it but not assign it.
const CciPropertyInfo kResult = {kPropResult.data(), kStored | CCI_PF_NO_SHOW | CCI_PF_NO_RUNTIME_WRITE, 0, CCI_DT_SHORT,
                                 offsetof(LinePakData, Result), 0, nullptr, 0};

// An entry's position must equal its PropertyIndex. The five standard entries fill 0 to 4, so
// kInFile lands on 5 and kResult on 11; the null pointer ends the list.
const CciPropertyInfo* const kProperties[] = {&kName,   &kIndex,  &kLeft,         &kTop,    &kTag,    &kInFile, &kOutFile,
                                              &kType,   &kOpen,   &kAction,       &kLinesPerFile, &kResult, nullptr};

const std::uint8_t kMessageKinds[] = {CCI_PARAM_SHORT, CCI_PARAM_STRING};
const char* const kMessageNames[] = {"MsgNum", "Msg"};
const CciEventInfo kMessage = {"Message", 2, 4, kMessageKinds, kMessageNames, "MsgNum as integer, Msg as string"};
const CciEventInfo* const kEvents[] = {&kMessage, nullptr};

} // namespace

// The extern declaration in linepak_data.h gives this const external linkage; without it the name
// would be local to this file.
const CciModel kLinePakModel = {
    CCI_VERSION,
    CCI_MODEL_INVISIBLE_AT_RUN | CCI_MODEL_LOADED_MESSAGE, // 0xA0
    LINEPAKCTLPROC,
    3, // redraw on horizontal and vertical resize
    0,
    sizeof(LinePakData),
    8000,
    "LinePak",
    "LinePak",
    nullptr,
    kProperties,
    kEvents,
    PropAction,
    0,
    PropAction,
    0,
};

namespace {
const CciModel* const kModels[] = {&kLinePakModel, nullptr};
}

const CciModelInfo kLinePakModelInfo = {CCI_VERSION, kModels};

} // namespace linepak
