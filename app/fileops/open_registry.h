// Where the open routine hands a file on. The routine decides by the file's extension which kind
// of opening it needs; each subsystem registers its handler for the kinds it does. A kind that no
// subsystem has registered does nothing (the routine then simply ends), so nothing pretends to
// have opened a file. A handler may raise dos::BasicError; the routine's error rule applies to it.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace kvml {

enum class OpenKind {
    // The last-loaded list records a file about to be opened. `specialView`: the browser shows
    // the favourites or the last-loaded view, whose names are full paths already.
    Record,
    SavedList,          // a saved list (.kvl) becomes the current list, shown in the list viewer
    SingleFileArchive,  // exc, txx, dox, avx, wax, bmx: unpacked and its content opened
    Movie,              // avi, mov, mpg in the player window
    Sequencer,          // mid through the sequencer
    WaveAudio,          // wav, aif, muz as wave audio
    Archive,            // arc, arj, lzh, zoo listed in the archive panel
    Picture,            // a new picture window
    ReaderUnpack,       // "Open &text into Leafer window": a txx or txc file unpacked beside itself
    Reader,             // the reader window shown with the file
};

struct OpenRequest {
    std::string file;
    std::string ext;  // the file's kind, in lower case
    bool specialView = false;
};

class OpenRegistry {
public:
    using Handler = std::function<void(const OpenRequest&)>;

    // Registers the handler of a kind, in place of any earlier one.
    void add(OpenKind kind, Handler handler) { handlers_[kind] = std::move(handler); }

    // Runs the handler of the request's kind; false when none is registered.
    bool open(OpenKind kind, const OpenRequest& request) const {
        const auto found = handlers_.find(kind);
        if (found == handlers_.end()) return false;
        found->second(request);
        return true;
    }

private:
    std::map<OpenKind, Handler> handlers_;
};

}  // namespace kvml
