// The library's entry points and the control procedure: design-time defaults, the Action property
// that runs an operation, and the Message event raised on the host.
#include "linepak_data.h"

#include "codec_instance.h"
#include "decoder.h"
#include "desktop_opener.h"
#include "encoder.h"
#include "results.h"

#include <string>

#define LINEPAK_EXPORT extern "C" __attribute__((visibility("default")))

namespace linepak {

namespace {

CciModule g_module = 0; // the module handle the host gave the library at initialisation

// The settings of one control as the operations see them, read from its data block each time:
// the block may move while a Message handler runs.
class BoundControl : public CodecInstance {
public:
    explicit BoundControl(CciControl control) : control_(control) {}

    LinePakData* data() { return static_cast<LinePakData*>(cciDerefControl(control_)); }

    std::string inFile() override { return text(data()->InFile); }
    std::string outFile() override { return text(data()->OutFile); }
    std::uint8_t type() override { return data()->Type; }
    std::int16_t open() override { return data()->Open; }
    std::int16_t linesPerFile() override { return data()->LinesPerFile; }

    std::int16_t raiseMessage(std::int16_t number, const std::string& message, std::string* reply) override {
        CciString msg = cciCreateString(message.data(), static_cast<std::uint32_t>(message.size()));
        std::int16_t msgNum = number;
        // Parameters in the reverse of their declared order: Msg, then MsgNum.
        CciEventSlot params[2];
        params[0].string = msg;
        params[1].shortRef = &msgNum;
        std::int16_t status = cciFireEvent(control_, 0, params);
        if (reply) {
            std::uint32_t length = 0;
            const char* t = cciStringText(msg, &length);
            reply->assign(t, length);
        }
        cciDestroyString(msg);
        return status;
    }

private:
    static std::string text(CciString handle) { return handle ? cciStringPropertyText(handle) : std::string(); }
    CciControl control_;
};

std::int16_t runAction(BoundControl& control, std::uint8_t action) {
    switch (action) {
    case ActionDecode: {
        DesktopOpener opener;
        return decode(control, opener);
    }
    case ActionEncode: return encode(control);
    default: return ResultBadAction;
    }
}

} // namespace

} // namespace linepak

using namespace linepak;

LINEPAK_EXPORT CciLong LINEPAKCTLPROC(CciControl control, CciWindow window, uint16_t message, uint16_t wordParam,
                                      CciLong longParam) {
    BoundControl bound(control);
    LinePakData* data = bound.data();
    const uint16_t mode = cciGetMode();
    if (!data) return cciDefControlProc(control, window, message, wordParam, longParam);

    if (message == CCI_MSG_CREATED) {
        if (mode == CCI_MODE_DESIGN) {
            data->InFile = 0;
            data->OutFile = 0;
            data->Type = TypeAutoDetect;
            data->Open = 0;
            data->Action = ActionEncode;
            data->LinesPerFile = kDefaultLinesPerFile;
            data->Result = 0;
        }
        return cciDefControlProc(control, window, message, wordParam, longParam);
    }
    if (message == CCI_MSG_SETPROPERTY && wordParam == PropAction) {
        data->Action = static_cast<uint8_t>(longParam & 0xFF);
        std::int16_t result = runAction(bound, data->Action);
        bound.data()->Result = result;
        return 0;
    }
    return cciDefControlProc(control, window, message, wordParam, longParam);
}

LINEPAK_EXPORT int16_t LibMain(CciModule module) {
    g_module = module;
    return 1;
}

LINEPAK_EXPORT int16_t VBINITCC(uint16_t /*hostVersion*/, int16_t /*runtime*/) {
    return cciRegisterModel(g_module, &kLinePakModel);
}

LINEPAK_EXPORT const CciModelInfo* VBGETMODELINFO(uint16_t /*hostVersion*/) { return &kLinePakModelInfo; }

LINEPAK_EXPORT int16_t WEP(int16_t /*value*/) { return 1; }
