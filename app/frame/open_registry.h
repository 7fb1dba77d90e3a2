// Where the open routine hands a file on. The routine decides by the file's extension which kind
// of opening it needs; each feature registers its handler for the kinds it does. A kind that no
// subsystem has registered does nothing (the routine then simply ends), so nothing pretends to
// have opened a file. A handler may raise dos::BasicError; the routine's error rule applies to it.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace kvml {

// A kind of opening, by name. The open routine hands files on as the kinds below; the registry is
// open, so a feature may also register kinds of its own (`const OpenKind kMine{"Mine"}`) and open
// them.
struct OpenKind {
    std::string name;

    auto operator<=>(const OpenKind&) const = default;

    // The last-loaded list records a file about to be opened. `specialView`: the browser shows
    // the favourites or the last-loaded view, whose names are full paths already.
    static const OpenKind Record;
    static const OpenKind SavedList;          // a saved list (.kvl) becomes the current list, shown in the list viewer
    static const OpenKind SingleFileArchive;  // exc, txx, dox, avx, wax, bmx: unpacked and its content opened
    static const OpenKind Movie;              // avi, mov, mpg in the player window
    static const OpenKind Sequencer;          // mid through the sequencer
    static const OpenKind WaveAudio;          // wav, aif, muz as wave audio
    static const OpenKind Archive;            // arc, arj, lzh, zoo listed in the archive panel
    static const OpenKind Picture;            // a new picture window
    static const OpenKind ReaderUnpack;       // "Open &text into Leafer window": a txx or txc file unpacked beside itself
    static const OpenKind Reader;             // the reader window shown with the file
};

inline const OpenKind OpenKind::Record{"Record"};
inline const OpenKind OpenKind::SavedList{"SavedList"};
inline const OpenKind OpenKind::SingleFileArchive{"SingleFileArchive"};
inline const OpenKind OpenKind::Movie{"Movie"};
inline const OpenKind OpenKind::Sequencer{"Sequencer"};
inline const OpenKind OpenKind::WaveAudio{"WaveAudio"};
inline const OpenKind OpenKind::Archive{"Archive"};
inline const OpenKind OpenKind::Picture{"Picture"};
inline const OpenKind OpenKind::ReaderUnpack{"ReaderUnpack"};
inline const OpenKind OpenKind::Reader{"Reader"};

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
