// linepak: encodes files into UU or XX text and decodes such text back into files, by driving the
// LinePak control library through the custom-control host as any host program would.
#include "vbhost/host.h"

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

constexpr int kResultDone = 20003;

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
    "        Prints the path of each file written.\n"
    "decode  reads every encoded body in INFILE and writes each to the file named on its begin line,\n"
    "        in the current directory (any directory part of that name is dropped). A body that runs on\n"
    "        past the end of INFILE is continued in the next numbered part; when that part is missing\n"
    "        and standard input is a terminal, linepak asks for its path. --uu and --xx fix the codec,\n"
    "        --auto (the default) decides it from the first line with a character only one alphabet\n"
    "        has. INFILE without a period is looked for as INFILE.UUE (with --uu) and INFILE.XXE.\n"
    "        --open opens each decoded file with the desktop's program for it. Prints the name of each\n"
    "        file written.\n"
    "\n"
    "Exit status: 0 when the operation finished (result 20003); otherwise 1, with the result's name and\n"
    "code on standard error: 20001 a file could not be opened, read or written, 20002 no begin line,\n"
    "20004 input or next part not found, 20005 no input file. 2 for a usage error, 3 when the control\n"
    "library cannot be loaded (LINEPAK_LIBRARY names it; by default ../lib/liblinepak.so beside this\n"
    "program). LINEPAK_OPENER names the program --open uses instead of xdg-open.\n";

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

const char* resultName(int code) {
    static const char* const names[] = {"ResultBadAction", "ResultOpenFailed", "ResultNoBegin",
                                        "ResultDone",      "ResultNotFound",   "ResultNoInFile"};
    return code >= 20000 && code <= 20005 ? names[code - 20000] : nullptr;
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

    int type = command == "encode" ? 0 : 2;
    int lines = 950;
    bool open = false;
    std::string outFile, inFile;
    bool haveInFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return usage(nullptr);
        if (a == "--xx") type = 1;
        else if (a == "--uu" && command == "decode") type = 0;
        else if (a == "--auto" && command == "decode") type = 2;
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
    vbhost::Instance& pak = host.create(*model, {{"Type", 2}, {"Open", 0}, {"LinesPerFile", 950}});
    const bool interactive = ::isatty(0);
    // The first output of an encoding is announced before it is created; its name is printed once
    // it is known to exist. Later parts are created before they are announced.
    std::string firstOutput;
    bool announced = false;
    auto printFirst = [&] {
        if (!firstOutput.empty()) std::printf("%s\n", firstOutput.c_str());
        firstOutput.clear();
    };
    pak.onEvent([&](vbhost::Instance&, const CciEventInfo&, std::vector<vbhost::EventArgument>& a) -> std::int16_t {
        const int msgNum = a[0].number;
        std::string& msg = a[1].text;
        if (msgNum == 1) std::printf("%s\n", msg.c_str());
        if (msgNum == 3 && !announced) {
            firstOutput = msg;
            announced = true;
        } else if (msgNum == 3) {
            printFirst();
            std::printf("%s\n", msg.c_str());
        }
        if (msgNum == 2 && interactive) {
            std::fprintf(stderr, "linepak: the part after %s is missing.\nPath of the next part (empty to stop): ",
                         msg.c_str());
            std::string reply;
            if (std::getline(std::cin, reply) && !reply.empty()) msg = reply;
        }
        std::fflush(stdout);
        return 0;
    });

    host.setProperty(pak, "Type", type);
    if (command == "encode") {
        host.setProperty(pak, "LinesPerFile", lines);
        host.setProperty(pak, "OutFile", outFile);
    } else {
        host.setProperty(pak, "Open", open ? -1 : 0);
    }
    host.setProperty(pak, "InFile", inFile);
    host.setProperty(pak, "Action", command == "encode" ? 1 : 0);

    const int result = std::get<std::int32_t>(host.getProperty(pak, "Result"));
    if (result == kResultDone) {
        printFirst();
        return 0;
    }
    if (const char* name = resultName(result))
        std::fprintf(stderr, "linepak: %s (%d)\n", name, result);
    else
        std::fprintf(stderr, "linepak: stopped with host status %d\n", result);
    return 1;
}
