/* The custom-control interface between a control library and its host.
 *
 * A control library is a shared object that the host loads at run time. It exports:
 *   LibMain(module)             initialisation entry; receives the module handle the host gave it
 *   VBINITCC(version, runtime)  registers its model(s) with the host through cciRegisterModel
 *   VBGETMODELINFO(version)     returns its model-information record
 *   WEP(value)                  called before the library is unloaded
 *   CciFindResource(kind, id)   optional: the library's resources (toolbox bitmaps) by id
 * and the control procedure named in its model record. The host services (the cci* functions
 * below) are provided by the host process and resolved when the library is loaded; a control
 * library does not link against the host.
 *
 * Widths are fixed: handles are 32-bit, window handles, messages and word parameters 16-bit, long
 * parameters and results 32-bit, as the controls were written for.
 */
#ifndef VBHOST_CONTROL_INTERFACE_H
#define VBHOST_CONTROL_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t CciModule;  /* a loaded library, as the host numbers it */
typedef uint32_t CciControl; /* one control instance */
typedef uint16_t CciWindow;  /* the instance's window (a number only; non-visual controls have none) */
typedef uint32_t CciString;  /* a host string; 0 is the null handle, which reads as empty */
typedef int32_t CciLong;

typedef CciLong (*CciControlProc)(CciControl control, CciWindow window, uint16_t message, uint16_t wordParam,
                                  CciLong longParam);

#define CCI_VERSION 0x0300

/* Host modes. */
#define CCI_MODE_DESIGN 1
#define CCI_MODE_RUN 2

/* Messages the host sends to a control procedure. */
#define CCI_MSG_CREATED 0x1000     /* an instance's data block was just allocated */
#define CCI_MSG_LOADED 0x1001      /* the saved properties of an instance were loaded */
#define CCI_MSG_SETPROPERTY 0x1005 /* word parameter: property index; long parameter: the value */

/* Model flags. */
#define CCI_MODEL_INVISIBLE_AT_RUN 0x80u
#define CCI_MODEL_LOADED_MESSAGE 0x20u

/* Property data types. */
#define CCI_DT_STRING 1 /* a CciString handle in the data block */
#define CCI_DT_SHORT 2  /* 16-bit signed */
#define CCI_DT_BOOL 3   /* 16-bit, -1 true, 0 false */
#define CCI_DT_ENUM 4   /* 8-bit, 0 .. enumMax */

/* Property flags. */
#define CCI_PF_STANDARD 0x0001u       /* one of the host's standard properties; see standardId */
#define CCI_PF_SET_DATA 0x0002u       /* a set stores the value in the data block */
#define CCI_PF_SET_MESSAGE 0x0004u    /* a set is sent to the control procedure instead */
#define CCI_PF_GET_DATA 0x0008u       /* a read takes the value from the data block */
#define CCI_PF_SAVE_DATA 0x0010u      /* saved with the form */
#define CCI_PF_NO_SHOW 0x0020u        /* hidden from the design-time property list */
#define CCI_PF_NO_RUNTIME_WRITE 0x0040u /* read-only at run time */
#define CCI_PF_HAS_DEFAULT 0x0080u    /* the host applies defaultValue itself */

/* Standard properties the host keeps for every control. */
#define CCI_STD_NAME 1
#define CCI_STD_INDEX 2
#define CCI_STD_LEFT 3
#define CCI_STD_TOP 4
#define CCI_STD_TAG 5

typedef struct CciPropertyInfo {
    const char* name;
    uint32_t flags;
    uint16_t standardId; /* with CCI_PF_STANDARD */
    uint8_t dataType;
    uint16_t dataOffset; /* byte offset in the instance data block */
    int32_t defaultValue;
    const char* const* enumTexts; /* enumMax + 1 texts for CCI_DT_ENUM, else NULL */
    uint8_t enumMax;
} CciPropertyInfo;

/* Event parameter kinds. */
#define CCI_PARAM_SHORT 1  /* passed as a pointer to a 16-bit variable */
#define CCI_PARAM_STRING 2 /* passed as a CciString handle */

typedef struct CciEventInfo {
    const char* name;
    uint16_t paramCount;
    uint16_t paramWords; /* size of the parameters in 16-bit words, as declared */
    const uint8_t* paramKinds;  /* paramCount kinds, in declared order */
    const char* const* paramNames;
    const char* profile; /* e.g. "MsgNum as integer, Msg as string" */
} CciEventInfo;

/* One slot of an event's parameter block. The block holds the parameters in the reverse of the
 * declared order: the last declared parameter is slot 0. */
typedef union CciEventSlot {
    CciString string;
    int16_t* shortRef;
    void* any;
} CciEventSlot;

typedef struct CciModel {
    uint16_t version;
    uint32_t flags;
    CciControlProc controlProc;
    uint16_t classStyle;
    uint32_t windowStyle;
    uint16_t dataSize;
    uint16_t toolboxBitmapId;
    const char* defaultName;
    const char* className;
    const char* parentClass; /* NULL: none */
    const CciPropertyInfo* const* properties; /* NULL-terminated; position = property index */
    const CciEventInfo* const* events;        /* NULL-terminated; position = event index */
    uint8_t defaultProperty;
    uint8_t defaultEvent;
    uint8_t valueProperty;
    uint16_t controlVersion;
} CciModel;

typedef struct CciModelInfo {
    uint16_t version;
    const CciModel* const* models; /* NULL-terminated */
} CciModelInfo;

/* Resource kinds for CciFindResource. */
#define CCI_RESOURCE_BITMAP 2

/* Entry points a control library exports. */
typedef int16_t (*CciLibMainFn)(CciModule module);
typedef int16_t (*CciInitFn)(uint16_t hostVersion, int16_t runtime);
typedef const CciModelInfo* (*CciModelInfoFn)(uint16_t hostVersion);
typedef int16_t (*CciExitFn)(int16_t value);
/* Returns the resource's bytes (a bitmap is a complete .bmp file image) and its size, or NULL. */
typedef const void* (*CciFindResourceFn)(uint16_t kind, uint16_t id, uint32_t* size);

/* Host services, provided by the host process. */
int16_t cciRegisterModel(CciModule module, const CciModel* model);
void* cciDerefControl(CciControl control);
CciLong cciDefControlProc(CciControl control, CciWindow window, uint16_t message, uint16_t wordParam,
                          CciLong longParam);
/* Raises event `event` of the control; returns 0 on success, otherwise the handler's error status. */
int16_t cciFireEvent(CciControl control, uint16_t event, CciEventSlot* params);
/* The text of a string-property handle (NUL-terminated, valid until the handle changes). */
const char* cciStringPropertyText(CciString handle);
uint16_t cciGetMode(void);
CciString cciCreateString(const char* text, uint32_t length);
/* The current text of a host string and its length. */
const char* cciStringText(CciString handle, uint32_t* length);
void cciDestroyString(CciString handle);

#ifdef __cplusplus
}
#endif

#endif
