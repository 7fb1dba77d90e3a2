// A small control library for testing the host: one property of every kind, a property whose set
// goes to the control, and an event with a number and a text.
#include "vbhost/control_interface.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// C linkage keeps the names unmangled so that they can be looked up by name, and default
// visibility exports them even in a build that hides symbols.
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#pragma pack(push, 1)
// Packing removes the gap after the one-byte mode: go sits at offset 9 instead of 10 and the block
// is 17 bytes. The tables take offsets and size from this struct, so fields can move without
// editing them.
struct ProbeData {
    // The block owns this handle. It is 0 while there is no text, and a handle that gets replaced
    // has to be destroyed.
    CciString text;
    std::int16_t count;
    std::int16_t flag;
    std::uint8_t mode;
    std::int16_t go;
    std::int16_t status;  // what the last Ping returned
    std::int16_t created; // messages seen
    std::int16_t loaded;
};
#pragma pack(pop)

CciModule g_module = 0;
// For properties the host handles alone: it stores, reads and saves them in the block without
// calling the control procedure.
constexpr std::uint32_t kStored = CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA;
const char* const kModes[] = {"0 - a", "1 - b", "2 - c", "3 - d"};

// Standard properties are identified by their id, so name, type and offset stay empty.
const CciPropertyInfo kName = {nullptr, CCI_PF_STANDARD, CCI_STD_NAME, 0, 0, 0, nullptr, 0};
const CciPropertyInfo kTag = {nullptr, CCI_PF_STANDARD, CCI_STD_TAG, 0, 0, 0, nullptr, 0};
const CciPropertyInfo kLeft = {nullptr, CCI_PF_STANDARD, CCI_STD_LEFT, 0, 0, 0, nullptr, 0};
const CciPropertyInfo kText = {"Text", kStored, 0, CCI_DT_STRING, offsetof(ProbeData, text), 0, nullptr, 0};
// The 7 counts only because of the default flag, which has the host apply it.
const CciPropertyInfo kCount = {"Count", kStored | CCI_PF_HAS_DEFAULT, 0, CCI_DT_SHORT, offsetof(ProbeData, count), 7,
                                nullptr, 0};
const CciPropertyInfo kFlag = {"Flag", kStored, 0, CCI_DT_BOOL, offsetof(ProbeData, flag), 0, nullptr, 0};
const CciPropertyInfo kMode = {"Mode", kStored, 0, CCI_DT_ENUM, offsetof(ProbeData, mode), 0, kModes, 3};
// With no set-data flag the host does not store the value; probeProc must write go itself for
// reads to see it.
const CciPropertyInfo kGo = {"Go", CCI_PF_SET_MESSAGE | CCI_PF_GET_DATA, 0, CCI_DT_SHORT, offsetof(ProbeData, go), 0,
                             nullptr, 0};
const CciPropertyInfo kStatus = {"Status", CCI_PF_GET_DATA | CCI_PF_NO_RUNTIME_WRITE | CCI_PF_SET_DATA, 0,
                                 CCI_DT_SHORT, offsetof(ProbeData, status), 0, nullptr, 0};
const CciPropertyInfo kCreated = {"Created", CCI_PF_GET_DATA, 0, CCI_DT_SHORT, offsetof(ProbeData, created), 0,
                                  nullptr, 0};
const CciPropertyInfo kLoaded = {"Loaded", CCI_PF_GET_DATA, 0, CCI_DT_SHORT, offsetof(ProbeData, loaded), 0,
                                 nullptr, 0};
// The position here is the property's index. Inserting an entry before Go or Text shifts PropGo
// and the two 3s in kProbe.
const CciPropertyInfo* const kProperties[] = {&kName, &kTag,    &kLeft,    &kText,   &kCount, &kFlag,
                                              &kMode, &kGo,     &kStatus,  &kCreated, &kLoaded, nullptr};
enum { PropGo = 7 };

const std::uint8_t kPingKinds[] = {CCI_PARAM_SHORT, CCI_PARAM_STRING};
const char* const kPingNames[] = {"Count", "Text"};
const CciEventInfo kPing = {"Ping", 2, 4, kPingKinds, kPingNames, "Count as integer, Text as string"};
const CciEventInfo* const kEvents[] = {&kPing, nullptr};

// Looks the block up on each call, since a pointer obtained before an event may be stale after it.
ProbeData* data(CciControl c) { return static_cast<ProbeData*>(cciDerefControl(c)); }

// Created and loaded messages are counted and still passed on to the default procedure; only a set
// of Go is finished here.
CciLong probeProc(CciControl control, CciWindow window, uint16_t message, uint16_t wordParam, CciLong longParam) {
    if (message == CCI_MSG_CREATED) ++data(control)->created;
    if (message == CCI_MSG_LOADED) ++data(control)->loaded;
    if (message == CCI_MSG_SETPROPERTY && wordParam == PropGo) {
        // Ping with the current Count and Text; keep what the handler made of both.
        data(control)->go = static_cast<std::int16_t>(longParam);
        CciString current = data(control)->text;
        const char* t = current ? cciStringPropertyText(current) : "";
        CciString msg = cciCreateString(t, static_cast<uint32_t>(std::strlen(t)));
        // The event gets the address of a local copy, because the field inside the block could
        // move while the handler runs.
        std::int16_t count = data(control)->count;
        CciEventSlot params[2];
        // Slots run opposite to the declared order: Text, declared last, is slot 0 and Count is
        // slot 1.
        params[0].string = msg;
        params[1].shortRef = &count;
        std::int16_t status = cciFireEvent(control, 0, params);
        uint32_t length = 0;
        const char* reply = cciStringText(msg, &length);
        // Must come before msg is destroyed, as reply points to that string's text.
        CciString kept = cciCreateString(reply, length);
        cciDestroyString(msg);
        ProbeData* d = data(control); // the block may have moved during the event
        // Uses the handle now in the block, not the one read earlier, since the handler may have
        // set Text meanwhile. Without the release the old string would stay allocated.
        if (d->text) cciDestroyString(d->text);
        d->text = kept;
        d->count = count;
        // The replies are kept even when the status reports an error: the test's handler returns
        // 11 and its changes still count.
        d->status = status;
        return 0;
    }
    return cciDefControlProc(control, window, message, wordParam, longParam);
}

// Both 3s are the index of Text, as default and as value property; the 0 between them is Ping, the
// default event.
const CciModel kProbe = {CCI_VERSION, CCI_MODEL_LOADED_MESSAGE, probeProc, 0, 0, sizeof(ProbeData), 1, "Probe",
                         "Probe", nullptr, kProperties, kEvents, 3, 0, 3, 1};
const CciModel* const kModels[] = {&kProbe, nullptr};
const CciModelInfo kInfo = {CCI_VERSION, kModels};

} // namespace

// Has to run before VBINITCC, which registers the model under the handle stored here.
PROBE_EXPORT int16_t LibMain(CciModule module) {
    g_module = module;
    return 1;
}
PROBE_EXPORT int16_t VBINITCC(uint16_t, int16_t) { return cciRegisterModel(g_module, &kProbe); }
PROBE_EXPORT const CciModelInfo* VBGETMODELINFO(uint16_t) { return &kInfo; }
PROBE_EXPORT int16_t WEP(int16_t) { return 1; }
