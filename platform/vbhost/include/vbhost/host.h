// The custom-control host: loads control libraries, keeps their models, creates instances and owns
// their data blocks and strings, applies property sets and gets through the property tables and
// delivers events to the program's handlers.
#pragma once

#include "vbhost/control_interface.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vbhost {

// Strings for string properties, numbers for everything else (booleans are -1 and 0).
using PropertyValue = std::variant<std::int32_t, std::string>;

struct SavedProperty {
    std::string name;
    PropertyValue value;
};

// A failed load or a property assignment the host refuses. `code` is the Basic run-time error
// number a program would see (48 error loading library, 380 invalid property value,
// 382 not available at run time, 383 read-only, 422 property not found).
class HostError : public std::runtime_error {
public:
    HostError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// One event argument as the handler sees it, in declared order. A handler may change `text`; the
// control reads the changed text back.
struct EventArgument {
    std::string name;
    std::uint8_t kind = 0; // CCI_PARAM_*
    std::int16_t number = 0;
    std::string text;
};

class Instance;
// Returns 0 when the event was handled, otherwise an error status that the control receives.
using EventHandler = std::function<std::int16_t(Instance&, const CciEventInfo&, std::vector<EventArgument>&)>;

class Library {
public:
    const std::string& path() const { return path_; }
    CciModule module() const { return module_; }
    const std::vector<const CciModel*>& models() const { return models_; }
    const CciModel* model(std::string_view className) const;
    const CciModelInfo* modelInfo() const;
    // The bytes of a bitmap resource (a .bmp file image), or empty when the library has none by that id.
    std::vector<std::uint8_t> bitmap(std::uint16_t id) const;

private:
    friend class Host;
    std::string path_;
    CciModule module_ = 0;
    void* handle_ = nullptr;
    std::vector<const CciModel*> models_;
};

class Instance {
public:
    CciControl handle() const { return handle_; }
    const CciModel& model() const { return *model_; }
    const std::string& name() const { return name_; }
    void onEvent(EventHandler handler) { handler_ = std::move(handler); }
    // The data block as it stands now (it may move while an event handler runs).
    std::uint8_t* data() { return data_.get(); }

private:
    friend class Host;
    CciControl handle_ = 0;
    const CciModel* model_ = nullptr;
    std::string name_;
    std::int32_t index_ = -1, left_ = 0, top_ = 0;
    std::string tag_;
    std::unique_ptr<std::uint8_t[]> data_;
    EventHandler handler_;
};

class Host {
public:
    // The one host of this process; the control libraries' service calls reach it.
    static Host& get();

    Library& load(const std::string& path);
    void unload(Library& library);

    std::uint16_t mode() const { return mode_; }
    void setMode(std::uint16_t mode) { mode_ = mode; }

    // Creates an instance in the current mode. At run time the saved properties are restored after
    // the created message (a saved "Name" names the instance, as a loaded form names its controls);
    // the control sets nothing of its own then.
    Instance& create(const CciModel& model, const std::vector<SavedProperty>& saved = {});
    void destroy(Instance& instance);

    void setProperty(Instance& instance, std::string_view name, const PropertyValue& value);
    PropertyValue getProperty(Instance& instance, std::string_view name);
    std::vector<SavedProperty> saveProperties(Instance& instance);
    // The properties a designer sees, in table order.
    static std::vector<const CciPropertyInfo*> designProperties(const CciModel& model);

    // When set, every instance's data block is moved to a new address while an event runs, as the
    // old host was free to do; controls must look their block up again after raising an event.
    void setMoveDataDuringEvents(bool move) { moveData_ = move; }

    // Service calls (the cci* functions forward here).
    std::int16_t registerModel(CciModule module, const CciModel* model);
    void* deref(CciControl control);
    CciLong defaultControlProc(CciControl control, CciWindow window, std::uint16_t message, std::uint16_t wordParam,
                               CciLong longParam);
    std::int16_t fireEvent(CciControl control, std::uint16_t event, CciEventSlot* params);
    CciString createString(std::string text);
    const std::string* string(CciString handle) const;
    void destroyString(CciString handle);

private:
    Host() = default;
    Instance* find(CciControl control);
    static int propertyIndex(const CciModel& model, std::string_view name);
    void storeProperty(Instance& instance, const CciPropertyInfo& info, CciLong value);
    void setStandard(Instance& instance, const CciPropertyInfo& info, const PropertyValue& value);
    PropertyValue getStandard(Instance& instance, const CciPropertyInfo& info);
    void moveData(Instance& instance);

    std::uint16_t mode_ = CCI_MODE_RUN;
    bool moveData_ = false;
    CciModule nextModule_ = 1;
    CciModule loading_ = 0;
    std::vector<std::unique_ptr<Library>> libraries_;
    CciControl nextControl_ = 1;
    std::map<CciControl, std::unique_ptr<Instance>> instances_;
    std::map<std::string, int> nameCounters_;
    CciString nextString_ = 1;
    std::map<CciString, std::string> strings_;
    std::vector<std::unique_ptr<std::uint8_t[]>> retired_; // blocks moved away from, kept poisoned
};

} // namespace vbhost
