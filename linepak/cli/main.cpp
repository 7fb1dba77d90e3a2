// linepak: encodes files into UU or XX text and decodes such text back into files, by driving the
// LinePak control library through the custom-control host as any host program would.
#include "vbhost/host.h"

#include <linepak/contract.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace linepak;

const char kUsage[] =
    "Usage:\n"
    "  linepak encode [--xx] [--lines N] [-o OUTFILE] INFILE\n"
    "  linepak decode [--uu|--xx|--auto] [--open] INFILE\n"
    "\n"
    "encode  writes INFILE as UU text (XX text with --xx): a begin line, lines of 45 bytes each, a\n"
    "        zero-length line and \"end\", with CR LF line ends. The output is OUTFILE; a part of it that\n"
    "        is left out (directory, name, extension) is taken from INFILE, and the extension defaults to\n"
    "        .UUE (.XXE with --xx). When the text needs more than N data lines (default 950) it is split\n"
    "        into numbered parts, REPOR1.UUE, REPOR2.UUE, ... for REPORT.DOC; --lines 0 never splits.\n"
    "        Parts past 999 go on in the same way (REP999, RE1000, ...). An output that is INFILE itself\n"
    "        (the same file under any name) is refused, and so is a split whose part names would clash\n"
    "        (a name ending in digits, LOG24: LOG29 would be followed by LOG10). Prints the path of each\n"
    "        file written.\n"
    "decode  reads every encoded body in INFILE and writes each to the file named on its begin line,\n"
    "        in the current directory (any directory part of that name is dropped). A begin line is\n"
    "        \"begin\", a blank, an octal mode, a blank and the name; any other line is text. Each file\n"
    "        is written under a temporary name and renamed into place when its body is complete, so a\n"
    "        link of that name is replaced, not written through, and an existing file is replaced only\n"
    "        by a complete body. A body that names a file being read (INFILE or one of its parts) is\n"
    "        refused. When decoding fails inside a body, what was decoded is kept as NAME.partial\n"
    "        (NAME.partial2, ... where that exists) and NAME is left as it was. A body that runs on\n"
    "        past the end of INFILE is continued in the next numbered part; when that part is missing\n"
    "        and standard input is a terminal, linepak asks for its path. --uu and --xx fix the codec;\n"
    "        --auto (the default) decides it from the first line with a character only one alphabet\n"
    "        has, or whose length only one alphabet's length character matches, and where nothing\n"
    "        tells, takes XX for a .XXE file and UU otherwise. INFILE without a period is looked for\n"
    "        as INFILE.UUE (with --uu) and INFILE.XXE. --open opens each decoded file with the\n"
    "        desktop's program for it. Prints the name of each file written, with control characters\n"
    "        shown as \\xNN.\n"
    "        With --auto, yEnc files (=ybegin ... =yend, single or in parts, the parts in any order)\n"
    "        and base64 bodies of MIME messages are decoded too. Each yEnc part's CRC-32 and the whole\n"
    "        file's are checked; a file that fails a check, or a base64 body that ends inside a group,\n"
    "        is kept as NAME.damaged, NAME is left as it was, and the result is 20001. A line that\n"
    "        begins with \"_=_\" inside a UU body is a separator between parts and is skipped; lines\n"
    "        may end in LF, CR LF or a CR alone. After NAME9 the next part is NAME10 if there is no\n"
    "        NAM10, and after FILE.001 it is FILE.002.\n"
    "\n"
    "Exit status: 0 when the operation finished (result 20003); otherwise 1, with the result's name and\n"
    "code on standard error: 20001 a file could not be opened, read or written, or an output was\n"
    "refused (the reason is printed first), 20002 no begin line, 20004 input or next part not found,\n"
    "20005 no input file. 2 for a usage error, 3 when the control library cannot be loaded\n"
    "(LINEPAK_LIBRARY names it; by default ../lib/liblinepak.so beside this program). LINEPAK_OPENER\n"
    "names the program --open uses instead of xdg-open.\n";

int usage(const char* problem) {
    if (problem) std::fprintf(stderr, "linepak: %s\n", problem);
    std::fputs(kUsage, problem ? stderr : stdout);
    return problem ? 2 : 0;
}

std::string libraryPath() {
    if (const char* configured = std::getenv("LINEPAK_LIBRARY"); configured && *configured) return configured;
    std::vector<char> exe(PATH_MAX + 1);
    ssize_t n = ::readlink("/proc/self/exe", exe.data(), PATH_MAX);
    if (n > 0) {
        std::string path(exe.data(), static_cast<std::size_t>(n));
        std::string dir = path.substr(0, path.find_last_of('/'));
        std::string beside = dir + "/../lib/liblinepak.so";
        if (::access(beside.c_str(), R_OK) == 0) return beside;
    }
    return "liblinepak.so";
}

// A name as it may be shown on a terminal: control characters, and bytes that are not part of
// valid UTF-8, are written as \xNN, so a name cannot move the cursor or restyle the screen.
std::string visible(const std::string& name) {
    std::string shown;
    auto escape = [&](unsigned char c) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        shown += hex;
    };
    for (std::size_t i = 0; i < name.size();) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) escape(c);
            else shown += static_cast<char>(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence is kept when it is well formed and not a C1 control (U+0080..U+009F).
        std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        bool valid = length > 0 && i + length <= name.size();
        std::uint32_t code = valid ? c & (0x7F >> length) : 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(name[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        valid = valid && !(code >= 0x80 && code < 0xA0) && !(length == 3 && code < 0x800) &&
                !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) && !(code >= 0xD800 && code < 0xE000);
        if (valid) {
            shown.append(name, i, length);
            i += length;
        } else {
            escape(c);
            ++i;
        }
    }
    return shown;
}

std::optional<int> parseLines(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return usage(nullptr);
    const std::string command = args[0];
    if (command != "encode" && command != "decode") return usage(("unknown command: " + command).c_str());

    int type = command == "encode" ? TypeUU : TypeAutoDetect;
    int lines = kDefaultLinesPerFile;
    bool open = false;
    std::string outFile, inFile;
    bool haveInFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return usage(nullptr);
        if (a == "--xx") type = TypeXX;
        else if (a == "--uu" && command == "decode") type = TypeUU;
        else if (a == "--auto" && command == "decode") type = TypeAutoDetect;
        else if (a == "--open" && command == "decode") open = true;
        else if (a == "--lines" && command == "encode") {
            if (++i == args.size()) return usage("--lines needs a number");
            auto n = parseLines(args[i]);
            if (!n) return usage("--lines takes a whole number from -32768 to 32767");
            lines = *n;
        } else if (a == "-o" && command == "encode") {
            if (++i == args.size()) return usage("-o needs a file name");
            outFile = args[i];
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            return usage(("unknown option: " + a).c_str());
        } else if (!haveInFile) {
            inFile = a;
            haveInFile = true;
        } else {
            return usage("only one INFILE may be given");
        }
    }
    if (!haveInFile) return usage("no INFILE given");

    vbhost::Host& host = vbhost::Host::get();
    const CciModel* model = nullptr;
    try {
        vbhost::Library& library = host.load(libraryPath());
        model = library.model("LinePak");
        if (!model) throw vbhost::HostError(48, library.path() + " holds no LinePak control");
    } catch (const vbhost::HostError& e) {
        std::fprintf(stderr, "linepak: %s\n", e.what());
        return 3;
    }

    // A form's saved LinePak: AutoDetect, not opening, 950 lines per file, no names.
    host.setMode(CCI_MODE_RUN);
    vbhost::Instance& pak = host.create(*model, {{std::string(kPropType), int{TypeAutoDetect}},
                                                 {std::string(kPropOpen), 0},
                                                 {std::string(kPropLinesPerFile), int{kDefaultLinesPerFile}}});
    const bool interactive = ::isatty(0);
    // The first output of an encoding is announced before it is created; its name is printed once
    // it is known to exist. Later parts are created before they are announced.
    std::string firstOutput;
    bool announced = false;
    auto printFirst = [&] {
        if (!firstOutput.empty()) std::printf("%s\n", visible(firstOutput).c_str());
        firstOutput.clear();
    };
    pak.onEvent([&](vbhost::Instance&, const CciEventInfo&, std::vector<vbhost::EventArgument>& a) -> std::int16_t {
        const int msgNum = a[0].number;
        std::string& msg = a[1].text;
        if (msgNum == MsgDecodeFile) std::printf("%s\n", visible(msg).c_str());
        if (msgNum == MsgEncodeFile && !announced) {
            firstOutput = msg;
            announced = true;
        } else if (msgNum == MsgEncodeFile) {
            printFirst();
            std::printf("%s\n", visible(msg).c_str());
        }
        if (msgNum == MsgSameFile)
            std::fprintf(stderr, "linepak: refused to write %s: it is the file being read\n", visible(msg).c_str());
        if (msgNum == MsgPartNameRefused)
            std::fprintf(stderr,
                         "linepak: refused to split into parts: the part %s would replace an earlier part or "
                         "could not be found from the one before it; give -o a name that does not end in a digit\n",
                         visible(msg).c_str());
        if (msgNum == MsgDamaged)
            std::fprintf(stderr, "linepak: damaged: a check of the decoded data failed; what was decoded is kept as %s\n",
                         visible(msg).c_str());
        if (msgNum == MsgPartialKept)
            std::fprintf(stderr, "linepak: the incomplete output is kept as %s\n", visible(msg).c_str());
        if (msgNum == MsgPartMissing && interactive) {
            std::fprintf(stderr, "linepak: the part after %s is missing.\nPath of the next part (empty to stop): ",
                         visible(msg).c_str());
            std::string reply;
            if (std::getline(std::cin, reply) && !reply.empty()) msg = reply;
        }
        std::fflush(stdout);
        return 0;
    });

    host.setProperty(pak, std::string(kPropType), type);
    if (command == "encode") {
        host.setProperty(pak, std::string(kPropLinesPerFile), lines);
        host.setProperty(pak, std::string(kPropOutFile), outFile);
    } else {
        host.setProperty(pak, std::string(kPropOpen), open ? kOpenTrue : 0);
    }
    host.setProperty(pak, std::string(kPropInFile), inFile);
    host.setProperty(pak, std::string(kPropAction), command == "encode" ? int{ActionEncode} : int{ActionDecode});

    const int result = std::get<std::int32_t>(host.getProperty(pak, std::string(kPropResult)));
    if (result == ResultDone) {
        printFirst();
        return 0;
    }
    if (std::string_view name = resultName(result); !name.empty())
        std::fprintf(stderr, "linepak: %.*s (%d)\n", static_cast<int>(name.size()), name.data(), result);
    else
        std::fprintf(stderr, "linepak: stopped with host status %d\n", result);
    return 1;
}
