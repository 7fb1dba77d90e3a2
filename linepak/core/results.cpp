/*
 * Maps a result code to the spelling of its constant, as static text that needs no freeing; an
 * unlisted code gives null.
 */
#include "results.h"

namespace linepak {

const char* resultName(int code) {
    switch (code) {
    case ResultBadAction: return "ResultBadAction";
    case ResultOpenFailed: return "ResultOpenFailed";
    case ResultNoBegin: return "ResultNoBegin";
    case ResultDone: return "ResultDone";
    case ResultNotFound: return "ResultNotFound";
    case ResultNoInFile: return "ResultNoInFile";
    default: return nullptr;
    }
}

} // namespace linepak
