/*
 * Runs control libraries inside the process: it loads a shared object, takes the control models it
 * registers and creates instances from them. Each instance has a block of bytes laid out by its
 * model's property table; strings stand in it as numeric handles into a table the host owns.
 * Property writes go either to the control's own procedure or to the default one, which stores
 * them in the block. Events come back through the C functions at the end, which forward to the
 * single Host, and from there to the instance's handler. A library must stay loaded as long as its
 * models and instances are used.
 */
#include "vbhost/host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vbhost {

namespace {

// Property offsets come from the library's tables and need not suit the type's alignment; memcpy
// reads correctly at any address.
std::int16_t readShort(const std::uint8_t* p) {
    std::int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void writeShort(std::uint8_t* p, std::int16_t v) { std::memcpy(p, &v, sizeof v); }
CciString readHandle(const std::uint8_t* p) {
    CciString v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void writeHandle(std::uint8_t* p, CciString v) { std::memcpy(p, &v, sizeof v); }

// The table is indexed by the CCI_STD_ numbers, so its order must follow them. An id past the end
// gives an empty string, not null.
const char* standardName(std::uint16_t id) {
    static const char* const names[] = {"", "Name", "Index", "Left", "Top", "Tag"};
    return id <= CCI_STD_TAG ? names[id] : "";
}

// Gives null when the library does not export the name; callers test for that before calling.
template <class Fn> Fn symbol(void* handle, const char* name) {
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

} // namespace

// Returns null for an unknown class. A model may have no class name, and comparing a string_view
// with null would be undefined.
const CciModel* Library::model(std::string_view className) const {
    for (const CciModel* m : models_)
        if (m->className && className == m->className) return m;
    return nullptr;
}

const CciModelInfo* Library::modelInfo() const {
    auto fn = symbol<CciModelInfoFn>(handle_, "VBGETMODELINFO");
    return fn ? fn(CCI_VERSION) : nullptr;
}

// The resource function is optional, and both its absence and an unknown id give an empty vector.
// The bytes are copied, so the result stays valid after the library is unloaded.
std::vector<std::uint8_t> Library::bitmap(std::uint16_t id) const {
    auto fn = symbol<CciFindResourceFn>(handle_, "CciFindResource");
    if (!fn) return {};
    std::uint32_t size = 0;
    auto* bytes = static_cast<const std::uint8_t*>(fn(CCI_RESOURCE_BITMAP, id, &size));
    if (!bytes) return {};
    return {bytes, bytes + size};
}

// The C functions carry no host argument, so they and the application must meet in this one
// object, built on first use.
Host& Host::get() {
    static Host host;
    return host;
}

// Loads a library and returns it once it has registered at least one model; every failure throws
// error 48 and leaves no entry behind. The reference stays valid until unload.
Library& Host::load(const std::string& path) {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call.
    // RTLD_LOCAL keeps entry points such as LibMain, which every library exports under the same
    // name, out of the global scope.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw HostError(48, std::string("Error loading ") + path + ": " + dlerror());
    auto libMain = symbol<CciLibMainFn>(handle, "LibMain");
    auto init = symbol<CciInitFn>(handle, "VBINITCC");
    // Checked before anything is recorded, so closing the handle is all the cleanup needed.
    if (!libMain || !init || !symbol<CciModelInfoFn>(handle, "VBGETMODELINFO")) {
        dlclose(handle);
        throw HostError(48, path + " is not a control library");
    }
    auto library = std::make_unique<Library>();
    library->path_ = path;
    library->handle_ = handle;
    library->module_ = nextModule_++;
    Library& lib = *library;
    // Must come before LibMain runs, since registerModel looks the module up in this list. The
    // Library itself stays where it is on the heap, so the reference taken above survives the
    // move.
    libraries_.push_back(std::move(library));

    // Opens registration for this module alone; it is closed again as soon as the two entry points
    // have returned.
    loading_ = lib.module_;
    // The order matters: VBINITCC runs only if LibMain succeeded, and the models are looked at
    // after both had their chance to register. The second argument is 1 in run mode, else 0.
    bool ok = libMain(lib.module_) != 0 && init(CCI_VERSION, mode_ == CCI_MODE_RUN ? 1 : 0) != 0 && !lib.models_.empty();
    loading_ = 0;
    if (!ok) {
        // From here lib refers to a destroyed object, so the message uses the path.
        unload(lib);
        throw HostError(48, path + " did not register a control");
    }
    return lib;
}

// Takes down a library in dependency order: its instances, its exit function, the shared object,
// then the entry. The instances go first because destroying one reads the model's property table,
// which belongs to the library. The reference passed in is dead on return.
void Host::unload(Library& library) {
    for (auto it = instances_.begin(); it != instances_.end();) {
        // destroy erases the entry the iterator stands on, so the next one is fetched beforehand.
        auto next = std::next(it);
        if (std::find(library.models_.begin(), library.models_.end(), it->second->model_) != library.models_.end())
            destroy(*it->second);
        it = next;
    }
    if (auto wep = symbol<CciExitFn>(library.handle_, "WEP")) wep(0);
    dlclose(library.handle_);
    std::erase_if(libraries_, [&](const auto& l) { return l.get() == &library; });
}

// Returns 1 when the model is accepted and 0 when it is refused. The pointer is stored, not the
// model, so the model must stay in place until the library is unloaded.
std::int16_t Host::registerModel(CciModule module, const CciModel* model) {
    if (!model || module == 0 || module != loading_) return 0;
    // The rest of the host calls controlProc and walks properties without testing them, so a model
    // lacking either is turned away here, as is one made for a newer interface version.
    if (model->version > CCI_VERSION || !model->controlProc || !model->properties) return 0;
    for (auto& lib : libraries_)
        if (lib->module_ == module) {
            lib->models_.push_back(model);
            return 1;
        }
    return 0;
}

// Builds an instance in a fixed order: zeroed data, defaults, the created message, then, outside
// design mode, the saved values and the loaded message. The control can therefore rely on its
// defaults when told it was created, but does not yet see saved values.
Instance& Host::create(const CciModel& model, const std::vector<SavedProperty>& saved) {
    auto inst = std::make_unique<Instance>();
    inst->handle_ = nextControl_++;
    inst->model_ = &model;
    // The counter is kept per class and raised before use, so numbering starts at 1: a model
    // without a default name gives Control1, then Control2.
    inst->name_ = std::string(model.defaultName ? model.defaultName : "Control") +
                  std::to_string(++nameCounters_[model.className ? model.className : ""]);
    inst->data_ = std::make_unique<std::uint8_t[]>(model.dataSize ? model.dataSize : 1);
    // Zero matters for strings: handle 0 means no string, so the first store finds nothing old to
    // free.
    std::memset(inst->data_.get(), 0, model.dataSize);
    Instance& ref = *inst;
    // Entered before any message is sent, because a control that asks for its data while handling
    // one is looked up in this map.
    instances_[ref.handle_] = std::move(inst);

    for (int i = 0; model.properties[i]; ++i) {
        const CciPropertyInfo& p = *model.properties[i];
        // Only properties the host stores itself get a default here, and no message is sent for
        // them. Strings are passed over: their field holds a handle, which a number in the table
        // cannot supply.
        if ((p.flags & CCI_PF_HAS_DEFAULT) && (p.flags & CCI_PF_SET_DATA) && p.dataType != CCI_DT_STRING)
            storeProperty(ref, p, p.defaultValue);
    }
    // The window is the low 16 bits of the control handle, so control 0x10002 has window 2.
    auto window = static_cast<CciWindow>(ref.handle_ & 0xFFFF);
    model.controlProc(ref.handle_, window, CCI_MSG_CREATED, 0, 0);
    if (mode_ != CCI_MODE_DESIGN) {
        for (const SavedProperty& s : saved) {
            int index = propertyIndex(model, s.name);
            if (index < 0) throw HostError(422, "Property '" + s.name + "' not found");
            const CciPropertyInfo& p = *model.properties[index];
            // The name is handled here because setStandard refuses to change it outside design
            // mode.
            if (p.flags & CCI_PF_STANDARD && p.standardId == CCI_STD_NAME) {
                // A loaded form names its controls itself.
                if (!std::holds_alternative<std::string>(s.value)) throw HostError(380, "Invalid property value");
                ref.name_ = std::get<std::string>(s.value);
            } else if (p.flags & CCI_PF_STANDARD) {
                setStandard(ref, p, s.value);
            } else if (p.flags & CCI_PF_SAVE_DATA) {
                // Written straight into the data, without a set-property message or setProperty's
                // read-only and range checks. A control that must react waits for the loaded
                // message, sent once all values are in.
                if (p.dataType == CCI_DT_STRING)
                    storeProperty(ref, p, static_cast<CciLong>(createString(std::get<std::string>(s.value))));
                else
                    storeProperty(ref, p, std::get<std::int32_t>(s.value));
            }
        }
        if (model.flags & CCI_MODEL_LOADED_MESSAGE) model.controlProc(ref.handle_, window, CCI_MSG_LOADED, 0, 0);
    }
    return ref;
}

// Releases the strings whose handles stand in the data, then the instance. The handles must be
// read first, since erasing the entry frees the block; the reference is dead afterwards. The
// control gets no message.
void Host::destroy(Instance& instance) {
    const CciModel& model = *instance.model_;
    for (int i = 0; model.properties[i]; ++i) {
        const CciPropertyInfo& p = *model.properties[i];
        if (!(p.flags & CCI_PF_STANDARD) && p.dataType == CCI_DT_STRING)
            destroyString(readHandle(instance.data_.get() + p.dataOffset));
    }
    instances_.erase(instance.handle_);
}

// Finds a property by name without regard to case and returns its place in the null-terminated
// table, or -1. That place is also the number a control receives in a set-property message.
// Standard properties go by the host's names, not by the name in their entry.
int Host::propertyIndex(const CciModel& model, std::string_view name) {
    for (int i = 0; model.properties[i]; ++i) {
        const CciPropertyInfo& p = *model.properties[i];
        const char* n = (p.flags & CCI_PF_STANDARD) ? standardName(p.standardId) : p.name;
        // The lengths are compared first because std::equal checks only as many characters as the
        // asked name has; otherwise "Le" would match "Left".
        if (n && name.size() == std::strlen(n) &&
            std::equal(name.begin(), name.end(), n, [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return i;
    }
    return -1;
}

// Writes a raw value into the data at the property's offset, in the width of its type: two bytes
// for short and bool, one for an enumeration. Larger values are cut down without notice, so range
// checks belong to the caller. Other types are ignored.
void Host::storeProperty(Instance& instance, const CciPropertyInfo& info, CciLong value) {
    std::uint8_t* at = instance.data_.get() + info.dataOffset;
    switch (info.dataType) {
    case CCI_DT_STRING: {
        CciString old = readHandle(at);
        writeHandle(at, static_cast<CciString>(value));
        // The field owns its string, so the replaced one is freed. Storing the same handle again
        // must not free it, or the field would point at nothing.
        if (old != static_cast<CciString>(value)) destroyString(old);
        break;
    }
    case CCI_DT_SHORT:
    case CCI_DT_BOOL: writeShort(at, static_cast<std::int16_t>(value)); break;
    case CCI_DT_ENUM: *at = static_cast<std::uint8_t>(value); break;
    default: break;
    }
}

// Standard properties live in the instance's own fields and not in the control's data, so the
// control is not told of these changes. Numbers are accepted without a range check.
void Host::setStandard(Instance& instance, const CciPropertyInfo& info, const PropertyValue& value) {
    auto number = [&] {
        if (!std::holds_alternative<std::int32_t>(value)) throw HostError(380, "Invalid property value");
        return std::get<std::int32_t>(value);
    };
    switch (info.standardId) {
    case CCI_STD_NAME:
        if (mode_ != CCI_MODE_DESIGN) throw HostError(382, "'Name' property cannot be set at run time");
        instance.name_ = std::get<std::string>(value);
        break;
    case CCI_STD_INDEX: instance.index_ = number(); break;
    case CCI_STD_LEFT: instance.left_ = number(); break;
    case CCI_STD_TOP: instance.top_ = number(); break;
    case CCI_STD_TAG:
        if (!std::holds_alternative<std::string>(value)) throw HostError(380, "Invalid property value");
        instance.tag_ = std::get<std::string>(value);
        break;
    default: break;
    }
}

PropertyValue Host::getStandard(Instance& instance, const CciPropertyInfo& info) {
    switch (info.standardId) {
    case CCI_STD_NAME: return instance.name_;
    case CCI_STD_INDEX: return instance.index_;
    case CCI_STD_LEFT: return instance.left_;
    case CCI_STD_TOP: return instance.top_;
    case CCI_STD_TAG: return instance.tag_;
    default: return std::int32_t{0};
    }
}

// Checks a write and then passes it on as a set-property message. Standard properties branch off
// first, before the flag checks. The errors are 422 for an unknown name, 383 for a property that
// may not be set and 380 for an unsuitable value.
void Host::setProperty(Instance& instance, std::string_view name, const PropertyValue& value) {
    const CciModel& model = *instance.model_;
    int index = propertyIndex(model, name);
    if (index < 0) throw HostError(422, "Property '" + std::string(name) + "' not found");
    const CciPropertyInfo& p = *model.properties[index];
    if (p.flags & CCI_PF_STANDARD) return setStandard(instance, p, value);
    if (mode_ != CCI_MODE_DESIGN && (p.flags & CCI_PF_NO_RUNTIME_WRITE))
        throw HostError(383, "'" + std::string(p.name) + "' property is read-only");
    if (!(p.flags & (CCI_PF_SET_DATA | CCI_PF_SET_MESSAGE)))
        throw HostError(383, "'" + std::string(p.name) + "' property cannot be set");

    CciLong raw = 0;
    if (p.dataType == CCI_DT_STRING) {
        if (!std::holds_alternative<std::string>(value)) throw HostError(380, "Invalid property value");
        // The new string goes along as a handle and is not freed here. The default procedure hands
        // it to the data field, which then owns it; a control that takes the message itself
        // decides what becomes of it.
        raw = static_cast<CciLong>(createString(std::get<std::string>(value)));
    } else {
        if (!std::holds_alternative<std::int32_t>(value)) throw HostError(380, "Invalid property value");
        raw = std::get<std::int32_t>(value);
        // Values stored by the host are checked here; a value sent to the control is its to judge.
        if (!(p.flags & CCI_PF_SET_MESSAGE)) {
            // An enumeration may run from 0 to enumMax inclusive, anything else must fit 16 bits.
            // Without this 40000 would be stored as -25536.
            bool fits = p.dataType == CCI_DT_ENUM ? raw >= 0 && raw <= p.enumMax
                                                  : raw >= std::numeric_limits<std::int16_t>::min() &&
                                                        raw <= std::numeric_limits<std::int16_t>::max();
            if (!fits) throw HostError(380, "Invalid property value");
        }
    }
    auto window = static_cast<CciWindow>(instance.handle_ & 0xFFFF);
    // If a property has both set flags, the control's procedure gets the message and the host does
    // not store the value itself.
    if (p.flags & CCI_PF_SET_MESSAGE)
        model.controlProc(instance.handle_, window, CCI_MSG_SETPROPERTY, static_cast<std::uint16_t>(index), raw);
    else
        defaultControlProc(instance.handle_, window, CCI_MSG_SETPROPERTY, static_cast<std::uint16_t>(index), raw);
}

// Reads the data directly without asking the control, so a control that handles set messages must
// keep its field up to date. A handle that names no string reads as an empty one.
PropertyValue Host::getProperty(Instance& instance, std::string_view name) {
    const CciModel& model = *instance.model_;
    int index = propertyIndex(model, name);
    if (index < 0) throw HostError(422, "Property '" + std::string(name) + "' not found");
    const CciPropertyInfo& p = *model.properties[index];
    if (p.flags & CCI_PF_STANDARD) return getStandard(instance, p);
    const std::uint8_t* at = instance.data_.get() + p.dataOffset;
    switch (p.dataType) {
    case CCI_DT_STRING: {
        const std::string* s = string(readHandle(at));
        return s ? *s : std::string();
    }
    case CCI_DT_SHORT:
    case CCI_DT_BOOL: return std::int32_t{readShort(at)};
    case CCI_DT_ENUM: return std::int32_t{*at};
    default: return std::int32_t{0};
    }
}

// Lists in table order the values that create accepts as its saved list: standard properties
// except the name, and those flagged for saving. Other properties are left out.
std::vector<SavedProperty> Host::saveProperties(Instance& instance) {
    std::vector<SavedProperty> out;
    const CciModel& model = *instance.model_;
    for (int i = 0; model.properties[i]; ++i) {
        const CciPropertyInfo& p = *model.properties[i];
        if (p.flags & CCI_PF_STANDARD) {
            // The name is the instance's own and is given again when the form is loaded.
            if (p.standardId != CCI_STD_NAME) out.push_back({standardName(p.standardId), getStandard(instance, p)});
        } else if (p.flags & CCI_PF_SAVE_DATA) {
            out.push_back({p.name, getProperty(instance, p.name)});
        }
    }
    return out;
}

// The pointers lead into the library's own tables and are good only until it is unloaded.
std::vector<const CciPropertyInfo*> Host::designProperties(const CciModel& model) {
    std::vector<const CciPropertyInfo*> out;
    for (int i = 0; model.properties[i]; ++i)
        if (!(model.properties[i]->flags & CCI_PF_NO_SHOW)) out.push_back(model.properties[i]);
    return out;
}

Instance* Host::find(CciControl control) {
    auto it = instances_.find(control);
    return it == instances_.end() ? nullptr : it->second.get();
}

// The address holds only until the block is moved, which can happen whenever an event is fired; a
// control has to ask again afterwards. An unknown control gives null.
void* Host::deref(CciControl control) {
    Instance* inst = find(control);
    return inst ? inst->data_.get() : nullptr;
}

// Does the storing for set-property messages and returns 0 for everything. Controls can pass
// messages on to it, and setProperty calls it directly for properties without the message flag.
CciLong Host::defaultControlProc(CciControl control, CciWindow, std::uint16_t message, std::uint16_t wordParam,
                                 CciLong longParam) {
    Instance* inst = find(control);
    if (!inst) return 0;
    if (message == CCI_MSG_SETPROPERTY) {
        const CciModel& model = *inst->model_;
        // Walking to the terminating null, instead of indexing, makes a number beyond the table
        // find nothing.
        for (int i = 0; model.properties[i]; ++i)
            if (i == wordParam) {
                const CciPropertyInfo& p = *model.properties[i];
                if (!(p.flags & CCI_PF_STANDARD)) storeProperty(*inst, p, longParam);
                break;
            }
    }
    return 0;
}

// Gives the instance a new block with the same contents. The old one is overwritten but kept in
// retired_, so a stale pointer reads 0xCD bytes and not freed memory.
void Host::moveData(Instance& instance) {
    std::size_t size = instance.model_->dataSize;
    auto moved = std::make_unique<std::uint8_t[]>(size ? size : 1);
    std::memcpy(moved.get(), instance.data_.get(), size);
    std::memset(instance.data_.get(), 0xCD, size); // a control that keeps the old address reads rubbish
    std::swap(instance.data_, moved);
    retired_.push_back(std::move(moved));
}

// Copies the control's arguments into a list, runs the handler and copies changes back, so a
// handler can answer through its arguments. An unknown control, event or missing event table
// returns 0, as does an event without a handler.
std::int16_t Host::fireEvent(CciControl control, std::uint16_t event, CciEventSlot* params) {
    Instance* inst = find(control);
    if (!inst || !inst->model_->events) return 0;
    const CciEventInfo* info = nullptr;
    for (std::uint16_t i = 0; inst->model_->events[i]; ++i)
        if (i == event) info = inst->model_->events[i];
    if (!info) return 0;

    std::vector<EventArgument> args(info->paramCount);
    for (std::uint16_t i = 0; i < info->paramCount; ++i) {
        // The slots are in reverse order: of three parameters the first declared is params[2] and
        // the last params[0].
        CciEventSlot& slot = params[info->paramCount - 1 - i];
        EventArgument& a = args[i];
        a.kind = info->paramKinds[i];
        a.name = info->paramNames ? info->paramNames[i] : "";
        if (a.kind == CCI_PARAM_SHORT) a.number = slot.shortRef ? *slot.shortRef : 0;
        if (a.kind == CCI_PARAM_STRING) {
            const std::string* s = string(slot.string);
            a.text = s ? *s : std::string();
        }
    }
    // Done before the handler and whether or not there is one, so with this switch on every known
    // event leaves the control's earlier data address stale.
    if (moveData_) moveData(*inst);
    std::int16_t status = 0;
    if (inst->handler_) {
        EventHandler handler = inst->handler_; // the handler may replace itself
        status = handler(*inst, *info, args);
    }
    for (std::uint16_t i = 0; i < info->paramCount; ++i) {
        CciEventSlot& slot = params[info->paramCount - 1 - i];
        if (args[i].kind == CCI_PARAM_SHORT && slot.shortRef) *slot.shortRef = args[i].number;
        if (args[i].kind == CCI_PARAM_STRING) {
            // Looked up again because the handler may have created or destroyed strings. The text
            // is replaced under the same handle, which the control goes on using; a handle no
            // longer known is skipped.
            auto it = strings_.find(slot.string);
            if (it != strings_.end()) it->second = args[i].text;
        }
    }
    return status;
}

CciString Host::createString(std::string text) {
    CciString h = nextString_++;
    // Zero is left out when the counter wraps, because it stands for no string.
    if (nextString_ == 0) nextString_ = 1;
    strings_[h] = std::move(text);
    return h;
}

// The pointer leads into the host's table: it ends with the string, and the text behind it can
// change when a handler alters an argument.
const std::string* Host::string(CciString handle) const {
    auto it = strings_.find(handle);
    return it == strings_.end() ? nullptr : &it->second;
}

// Handle 0 and unknown handles are ignored, so an empty field can be released without a test.
void Host::destroyString(CciString handle) {
    if (handle) strings_.erase(handle);
}

} // namespace vbhost

// The service calls a control library makes; they reach the process's host.
extern "C" {

int16_t cciRegisterModel(CciModule module, const CciModel* model) {
    return vbhost::Host::get().registerModel(module, model);
}
void* cciDerefControl(CciControl control) { return vbhost::Host::get().deref(control); }
CciLong cciDefControlProc(CciControl control, CciWindow window, uint16_t message, uint16_t wordParam,
                          CciLong longParam) {
    return vbhost::Host::get().defaultControlProc(control, window, message, wordParam, longParam);
}
int16_t cciFireEvent(CciControl control, uint16_t event, CciEventSlot* params) {
    return vbhost::Host::get().fireEvent(control, event, params);
}
// Gives an empty text, not null, for an unknown handle. The characters belong to the host, so the
// caller must not free them or keep them past the string's life.
const char* cciStringPropertyText(CciString handle) {
    const std::string* s = vbhost::Host::get().string(handle);
    return s ? s->c_str() : "";
}
uint16_t cciGetMode(void) { return vbhost::Host::get().mode(); }
// The length counts, not a terminator, so zero bytes inside the text are kept. A null text makes
// an empty string whatever the length says.
CciString cciCreateString(const char* text, uint32_t length) {
    return vbhost::Host::get().createString(std::string(text ? text : "", text ? length : 0));
}
// The length pointer may be null; it is needed for text containing zero bytes, where the
// terminator would mislead.
const char* cciStringText(CciString handle, uint32_t* length) {
    const std::string* s = vbhost::Host::get().string(handle);
    if (length) *length = s ? static_cast<uint32_t>(s->size()) : 0;
    return s ? s->c_str() : "";
}
void cciDestroyString(CciString handle) { vbhost::Host::get().destroyString(handle); }
}
