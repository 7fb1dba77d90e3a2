#include "default_files.h"

namespace kvml::setup {

namespace {

// Records of two lines: the command that opens a file (the file is appended after a blank), then
// the extensions it handles (the last three characters of a name: "..me" for READ.ME). The first record is also the viewer for every type not listed.
constexpr std::string_view kExtensionSetup =
    "notepad\r\n"
    ".txt.ini.log.bat.cfg..me.dat.csv.xml.cpp.pas.bas.nfo.diz\r\n"
    "write\r\n"
    ".doc.wri.rtf.odt.ott\r\n"
    "xdg-open\r\n"
    ".pdf.htm.tml.ods.xls.odp.ppt.svg.png.ogg.mp3.mp4.ebm.flac\r\n";

constexpr std::string_view kHelpPointer =
    "KV Marlin Apex help: this file stands for apex.html in the same directory.\r\n";

constexpr std::string_view kHelp = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>KV Marlin Apex help</title>
<style>body{font-family:sans-serif;max-width:44em;margin:2em auto;background:#c0c0c0}h1{color:#000080}
code{background:#e0e0e0}</style></head>
<body>
<h1>KV Marlin Apex</h1>
<p>One window to walk your drives and directories and to open, rename, copy, move and delete files.
The drives are the letters of the drive map: C: is your home directory and Z: the whole file system
unless <code>KVML_DRIVES</code> says otherwise (for example <code>C=/home/me;D=/media/usb;Z=/</code>).</p>
<h2>Setting extensions</h2>
<p>Which program opens which kind of file is set in <code>kvmprint.dat</code> in the program
directory (Setup, Load extension setup into notepad). It holds pairs of lines: the command that opens
a file, then the extensions it handles, each a period and three characters, for example
<code>.txt.doc.wri</code>. The first pair is also used for every kind of file that no pair names.</p>
<h2>The New menu</h2>
<p>Each line of <code>newmenu.dat</code> is a file name (relative to the home directory), a caret and
the menu caption, for example <code>new.mmm^New MMM file</code>. Choosing the item creates the file
if it is missing and opens it with the program set for its extension.</p>
<h2>Where things are</h2>
<p><code>KVML.ini</code> in the Windows directory names the program directory; Setup, Create new
KVML.ini file, changes it. The program directory holds every setting and list; its parent is the home
directory that the home button goes to.</p>
</body>
</html>
)";

constexpr DefaultFile kFiles[] = {
    {"kvmprint.dat", kExtensionSetup},
    {"newmenu.dat", ""},
    {"apex.hlp", kHelpPointer},
    {"apex.html", kHelp},
};

} // namespace

const DefaultFile* defaultFiles(std::size_t& count) {
    count = std::size(kFiles);
    return kFiles;
}

} // namespace kvml::setup
