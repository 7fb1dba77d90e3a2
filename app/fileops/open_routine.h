// The open routine: the main window's dispatcher. The file list's double-click, the Open button
// and its drop targets, File / "&Open", the New menu, hyperlinks and the last-loaded view all end
// here. It takes the file to open, records it in the last-loaded list and hands it on by its
// three-letter extension.
#pragma once

#include <string>
#include <string_view>

#include "frame/open_registry.h"

namespace kvml {

class Application;
class BrowserHost;
class OpenRegistry;

// A file's kind: its last three characters in lower case ("txt", ".me"; the whole name when it
// is shorter).
std::string fileExtension(std::string_view file);

// Archives that libarchive reads (browser::isLibarchiveName), handed to the archive tools' viewer.
inline const OpenKind kLibarchiveArchive{"LibarchiveArchive"};

// The extension of saved lists.
inline constexpr std::string_view kSavedListExtension = "kvl";

// Opens an entry:
// 1. The Open button's type icon and the broken heart are hidden, the refresh-pending mark set
//    and the directory caption shows the current directory.
// 2. An empty file, a single blank or a name beginning with "*" clears the file-name box; done.
// 3. The last-loaded list records it (Record).
// 4. A directory entry ("\" + name) becomes the directory list's path (below the current
//    directory); done.
// 5. In a special view the browser is refreshed first.
// 6. By extension:
// The kinds in brackets go to the subsystem registered for them (open_registry.h):
//    kvl                 the saved list becomes the current list          (SavedList)
//    exe, com            the file-name box is cleared, the program started
//    sit                 a message on unpacking .sit files; done
//    exc txx dox avx wax bmx  unpacked and opened                        (SingleFileArchive)
//    avi, mov, mpg       the player window                                (Movie)
//    mid                 the sequencer                                    (Sequencer)
//    wav, aif, muz       wave audio                                       (WaveAudio)
//    zip                 program directory + "\kvorb.exe " + the file's full path
//    hyp                 the hyperlink is followed: the target is its first field up to the first
//                        "^". A target ending in "\" changes to its drive and becomes the
//                        directory list's path without that "\"; any other target is opened
//                        from step 4 on by its own extension (and not recorded). A hyperlink met
//                        again while following one ends the routine, so a loop of links cannot
//                        hang it.
//    arc, arj, lzh, zoo  listed                                           (Archive)
//    bmp bmx pcx dib tga gif tif jpg cut img lbm mac msp pic  a picture window (Picture)
//    tar, tar.gz, tgz, tar.bz2, tbz2, tbz, tar.xz, txz, 7z, rar, cab, iso
//                        shown in the zip view                            (kLibarchiveArchive)
//    any other           handed to the program of the extension setup file (handToProgram)
// Errors: 52 ends the routine; any other is ignored and the routine goes on with its next step.
// A program that cannot be started is ignored.
void openEntry(Application& app, BrowserHost& host, const OpenRegistry& openers, const std::string& entry);

// Opens what the user chose: the application's pending file (which is then cleared), else in
// the favourites view the file-name box's text, else the selected entry.
void openEntry(Application& app, BrowserHost& host, const OpenRegistry& openers);

}  // namespace kvml
