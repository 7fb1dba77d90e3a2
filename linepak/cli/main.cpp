// linepak: encodes files into UU or XX text and decodes such text back into files, by driving the
// LinePak control library through the custom-control host as any host program would.
#include "vbhost/host.h"

#include <linepak/contract.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The short form that usage() prints after naming the problem; kHelp is the full text.
const char kUsageLine[] =
    "usage: linepak encode [--xx] [--lines N] [-o OUTFILE] INFILE | "
    "linepak decode [--uu|--xx|--auto] [--open] [--beside] [--notify] INFILE\n";

// Options, defaults and exit statuses are restated here by hand. A change to the parsing in
// main(), to kDefaultLinesPerFile (950 in this text) or to a returned status has to be made here
// as well.
const char kHelp[] =
    "Usage:\n"
    "  linepak encode [--xx] [--lines N] [-o OUTFILE] INFILE\n"
    "  linepak decode [--uu|--xx|--auto] [--open] [--beside] [--notify] INFILE\n"
    "  linepak --help | --version\n"
    "\n"
    "Options:\n"
    "  --xx         encode: write XX text; decode: read the text as XX\n"
    "  --lines N    encode: data lines per part before the text is split (default 950, 0 never)\n"
    "  -o OUTFILE   encode: the output; what it leaves out is taken from INFILE\n"
    "  --uu         decode: read the text as UU\n"
    "  --auto       decode: decide the codec from the text (the default)\n"
    "  --open       decode: open each decoded file with the desktop's program for it\n"
    "  --beside     decode: write the decoded files in INFILE's directory, not the current one\n"
    "  --notify     also show a failure on the desktop: a notification (notify-send) or a message\n"
    "               window, for runs that have no terminal\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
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
    "        in the current directory (INFILE's with --beside; any directory part of that name is\n"
    "        dropped). A begin line is \"begin\", a blank, an octal mode, a blank and the name; any other\n"
    "        line is text. Each file is written under a temporary name and renamed into place when its\n"
    "        body is complete, so a link of that name is replaced, not written through, and an existing\n"
    "        file is replaced only by a complete body. A body that names a file being read (INFILE or\n"
    "        one of its parts) is refused. When decoding fails inside a body, what was decoded is kept\n"
    "        as NAME.partial (NAME.partial2, ... where that exists) and NAME is left as it was. A body\n"
    "        that runs on past the end of INFILE is continued in the next numbered part; when that part\n"
    "        is missing and standard input is a terminal, linepak asks for its path. --uu and --xx fix\n"
    "        the codec; --auto (the default) decides it from the first line with a character only one\n"
    "        alphabet has, or whose length only one alphabet's length character matches, and where\n"
    "        nothing tells, takes XX for a .XXE file and UU otherwise. INFILE without a period is\n"
    "        looked for as INFILE.UUE (with --uu) and INFILE.XXE. --open opens each decoded file with\n"
    "        the desktop's program for it. Prints the name of each file written, with control\n"
    "        characters shown as \\xNN.\n"
    "        With --auto, yEnc files (=ybegin ... =yend, single or in parts, the parts in any order)\n"
    "        and base64 bodies of MIME messages are decoded too. Each yEnc part's CRC-32 and the whole\n"
    "        file's are checked; a file that fails a check, or a base64 body that ends inside a group,\n"
    "        is kept as NAME.damaged, NAME is left as it was, and the result is 20001. A line that\n"
    "        begins with \"_=_\" inside a UU body is a separator between parts and is skipped; lines\n"
    "        may end in LF, CR LF or a CR alone. After NAME9 the next part is NAME10 if there is no\n"
    "        NAM10, and after FILE.001 it is FILE.002.\n"
    "\n"
    "Exit status: 0 when the operation finished (result 20003); otherwise 1, with a line on standard\n"
    "error that names the file, says what happened and ends with the result's name and code:\n"
    "20001 a file could not be opened, read or written, or an output was refused, 20002 no begin\n"
    "line, 20004 input or next part not found, 20005 no input file. 2 for a usage error, 3 when the\n"
    "control library cannot be loaded (LINEPAK_LIBRARY names it; by default ../lib/liblinepak.so\n"
    "beside this program). LINEPAK_OPENER names the program --open uses instead of xdg-open.\n";

// What went wrong is written on standard error and, with --notify, kept to be shown on the
// desktop as well when the program ends with a failure.
struct Complaints {
    bool notify = false;
    // main() replaces this once it knows the command, for example with "LINEPAK could not decode";
    // a usage error before that point keeps the plain title.
    std::string title = "LINEPAK";
    std::vector<std::string> lines;
    // Prints at once and keeps the line whether or not `notify` is set; finish() decides if the
    // kept lines are shown.
    void say(const std::string& line) {
        std::fprintf(stderr, "linepak: %s\n", line.c_str());
        lines.push_back(line);
    }
};
// Global so that usage(), finish() and the event handler in main() add to and read the same list.
Complaints complaints;

// Starts `argv` without a shell and waits for it; true when it ran and exited with status 0.
bool runProgram(const std::vector<std::string>& argv) {
    // The pointers refer to the strings in `argv`, which outlive the spawn; the list has to end in
    // a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper gets no terminal input, and its output cannot mix with the file names linepak
    // prints on standard output. Standard error is left shared.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int started = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    // A signal can interrupt the wait; without the retry, a helper still running would count as
    // failed and the next one would be started as well.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Shows the failure on the desktop: a notification where a notification service answers, else
// the first message-window program that is installed.
void showOnDesktop(const std::string& title, const std::string& body) {
    // Arguments go to the program directly, so quotes or spaces in a file name need no escaping. A
    // program that is not installed makes runProgram() return false, which moves on to the next
    // choice.
    if (runProgram({"notify-send", "--app-name=linepak", "--icon=kvml", title, body})) return;
    // Without --no-markup zenity would read characters such as & and < in a file name as markup.
    if (runProgram({"zenity", "--error", "--title=" + title, "--no-markup", "--text=" + body})) return;
    if (runProgram({"kdialog", "--title", title, "--error", body})) return;
    runProgram({"xmessage", "-center", "-title", title, title + ":\n\n" + body});
}

// Passes `status` through so that callers can write `return finish(1)`. The kept lines are joined
// with line breaks into one message, so a run that complained twice still shows a single
// notification.
int finish(int status) {
    if (status != 0 && complaints.notify && !complaints.lines.empty()) {
        std::string body;
        for (const std::string& line : complaints.lines) body += (body.empty() ? "" : "\n") + line;
        showOnDesktop(complaints.title, body);
    }
    return status;
}

// The problem goes through say() and so reaches the desktop with --notify; the two usage lines go
// to standard error alone.
int usage(const std::string& problem) {
    complaints.say(problem);
    std::fputs(kUsageLine, stderr);
    std::fputs("try 'linepak --help' for more\n", stderr);
    return finish(2);
}

int help() {
    std::fputs(kHelp, stdout);
    return 0;
}

std::string libraryPath() {
    // A variable that is set but empty counts as not set.
    if (const char* configured = std::getenv("LINEPAK_LIBRARY"); configured && *configured) return configured;
    std::vector<char> exe(PATH_MAX + 1);
    // readlink() adds no terminating null, so the string is built from the returned length. For a
    // program at /opt/kvml/bin/linepak the library looked for is
    // /opt/kvml/bin/../lib/liblinepak.so, wherever the program was started from.
    ssize_t n = ::readlink("/proc/self/exe", exe.data(), PATH_MAX);
    if (n > 0) {
        std::string path(exe.data(), static_cast<std::size_t>(n));
        std::string dir = path.substr(0, path.find_last_of('/'));
        std::string beside = dir + "/../lib/liblinepak.so";
        if (::access(beside.c_str(), R_OK) == 0) return beside;
    }
    // Nothing readable was found beside the program, so the bare name is left for the host to
    // load.
    return "liblinepak.so";
}

// A name as it may be shown on a terminal: control characters, and bytes that are not part of
// valid UTF-8, are written as \xNN, so a name cannot move the cursor or restyle the screen.
std::string visible(const std::string& name) {
    std::string shown;
    auto escape = [&](unsigned char c) {
        // Four characters and the terminating null: a tab (0x09) becomes \x09.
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
        // A sequence cut off by the end of the name is not valid, which also keeps the loop below
        // from reading past it.
        bool valid = length > 0 && i + length <= name.size();
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9 this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = valid ? c & (0x7F >> length) : 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(name[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Besides C1 controls this turns away three- and four-byte forms of values that fit in
        // fewer bytes, values above U+10FFFF and surrogates. C2 9B decodes to 0x9B, a control that
        // some terminals obey, and is refused here.
        valid = valid && !(code >= 0x80 && code < 0xA0) && !(length == 3 && code < 0x800) &&
                !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) && !(code >= 0xD800 && code < 0xE000);
        if (valid) {
            shown.append(name, i, length);
            i += length;
        } else {
            // One byte is escaped and the scan resumes at the next, so a good character right
            // after a bad byte is still shown: C2 9B comes out as \xC2\x9B, while C2 followed by A
            // comes out as \xC2A.
            escape(c);
            ++i;
        }
    }
    return shown;
}

// Takes a whole decimal number in the signed 16-bit range, or returns nothing. "12x" is refused
// because `end` stops at the x, and the empty string has its own test because strtol() would give
// 0 for it.
std::optional<int> parseLines(const std::string& text) {
    char* end = nullptr;
    // strtol() sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int>(v);
}

// Why the file at `path` cannot be read, in words, or empty when it can be opened for reading.
std::string whyUnreadable(const std::string& path) {
    struct stat st {};
    // stat() follows links, so a link whose target is gone is also reported as "no such file".
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "no such file" : std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a directory, not a file";
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a FIFO whose writer is gone must not hang
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    // Empty means the file opens now; callers then look for another cause.
    return {};
}

// The line that ends a failed run: the file concerned, what happened, and the result's name and
// code for scripts.
std::string withResult(const std::string& words, int result) {
    std::string_view name = resultName(result);
    return words + ": " + std::string(name) + " (" + std::to_string(result) + ")";
}

} // namespace

// Parses the arguments, loads the control library, creates one LinePak control, and sets its
// properties with Action last. Events arriving during the action print file names and collect the
// facts from which the closing switch words a failure.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looked up before parsing, so that a usage error in an argument ahead of --notify is shown on
    // the desktop too.
    complaints.notify = std::find(args.begin(), args.end(), "--notify") != args.end();
    if (args.empty()) return usage("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return help();
    if (args[0] == "--version") {
        std::printf("linepak %s\n", KVML_VERSION);
        return 0;
    }
    const std::string command = args[0];
    if (command != "encode" && command != "decode") return usage("unknown command: " + command);
    complaints.title = "LINEPAK could not " + command;

    // --xx serves both commands, while --uu and --auto belong to decode; `encode --uu` ends as an
    // unknown option. When several are given the last one wins.
    int type = command == "encode" ? TypeUU : TypeAutoDetect;
    int lines = kDefaultLinesPerFile;
    bool open = false, beside = false;
    std::string outFile, inFile;
    // Kept apart from `inFile` because an empty argument counts as the given INFILE: a second name
    // after it is still an error, and the empty name goes on to the control.
    bool haveInFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return help();
        if (a == "--xx") type = TypeXX;
        else if (a == "--notify") continue;
        else if (a == "--uu" && command == "decode") type = TypeUU;
        else if (a == "--auto" && command == "decode") type = TypeAutoDetect;
        else if (a == "--open" && command == "decode") open = true;
        else if (a == "--beside" && command == "decode") beside = true;
        else if (a == "--lines" && command == "encode") {
            // Steps over the value so that the loop does not take it for an option or for INFILE.
            if (++i == args.size()) return usage("--lines needs a number");
            auto n = parseLines(args[i]);
            if (!n) return usage("--lines takes a whole number from -32768 to 32767");
            lines = *n;
        } else if (a == "-o" && command == "encode") {
            if (++i == args.size()) return usage("-o needs a file name");
            outFile = args[i];
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            return usage("unknown option: " + a);
        } else if (!haveInFile) {
            inFile = a;
            haveInFile = true;
        } else {
            return usage("only one INFILE may be given");
        }
    }
    if (!haveInFile) return usage("no INFILE given");
    // The name as the user gave it, for messages; with --beside the control is handed the name
    // inside INFILE's directory, which becomes the current one.
    const std::string given = inFile;
    std::string decodedInto = ".";
    // "/data/in/a.uue" changes to /data/in and leaves "a.uue"; "/a.uue" changes to "/". A name
    // without a slash is already in the current directory. From here on a relative `given` no
    // longer leads to the file, so later checks open `inFile` and messages show `given`.
    if (beside && !inFile.empty()) {
        std::size_t slash = inFile.find_last_of('/');
        if (slash != std::string::npos) {
            decodedInto = slash == 0 ? "/" : inFile.substr(0, slash);
            if (::chdir(decodedInto.c_str()) != 0) {
                complaints.say(visible(decodedInto) + ": cannot decode into this directory: " + std::strerror(errno));
                return finish(1);
            }
            inFile = inFile.substr(slash + 1);
        }
    }

    vbhost::Host& host = vbhost::Host::get();
    const CciModel* model = nullptr;
    try {
        vbhost::Library& library = host.load(libraryPath());
        model = library.model("LinePak");
        // Thrown into the handler below, so a library without the control ends like one that
        // cannot be loaded, with status 3.
        if (!model) throw vbhost::HostError(48, library.path() + " holds no LinePak control");
    } catch (const vbhost::HostError& e) {
        complaints.say(e.what());
        return finish(3);
    }

    // A form's saved LinePak: AutoDetect, not opening, 950 lines per file, no names.
    host.setMode(CCI_MODE_RUN);
    // These are starting values; the settings from the command line are applied further down, once
    // the event handler is in place.
    vbhost::Instance& pak = host.create(*model, {{std::string(kPropType), int{TypeAutoDetect}},
                                                 {std::string(kPropOpen), 0},
                                                 {std::string(kPropLinesPerFile), int{kDefaultLinesPerFile}}});
    // With standard input from a file, a pipe or nowhere, no question is asked, and a missing part
    // ends the run.
    const bool interactive = ::isatty(0);
    // The first output of an encoding is announced before it is created; its name is printed once
    // it is known to exist. Later parts are created before they are announced.
    std::string firstOutput;
    // Stays true after printFirst() has emptied `firstOutput`, so that a later part is not
    // mistaken for the first.
    bool announced = false;
    // Emptying the name makes repeated calls harmless. A name still held when the run fails marks
    // an output that was announced but not confirmed, which the ResultOpenFailed case relies on.
    auto printFirst = [&] {
        if (!firstOutput.empty()) std::printf("%s\n", visible(firstOutput).c_str());
        firstOutput.clear();
    };
    // What the run was doing when it stopped, for the words of its last line.
    std::string refusal;     // an output refused, in words
    std::string lastRead;    // the part read last, when the next one was asked for
    std::string lastWritten; // the last file a decode created
    // Tells a missing next part from a missing INFILE, since both end in ResultNotFound.
    bool partAsked = false;
    // Argument 0 is the message number and argument 1 its text. `msg` is a reference into the
    // arguments, so what the handler assigns to it is the answer the control gets.
    pak.onEvent([&](vbhost::Instance&, const CciEventInfo&, std::vector<vbhost::EventArgument>& a) -> std::int16_t {
        const int msgNum = a[0].number;
        std::string& msg = a[1].text;
        if (msgNum == MsgDecodeFile) {
            std::printf("%s\n", visible(msg).c_str());
            lastWritten = msg;
        }
        // For three parts, REPOR1.UUE is held back, REPOR2.UUE prints both names, and REPOR3.UUE
        // prints its own. A single output is printed after the action has succeeded.
        if (msgNum == MsgEncodeFile && !announced) {
            firstOutput = msg;
            announced = true;
        } else if (msgNum == MsgEncodeFile) {
            printFirst();
            std::printf("%s\n", visible(msg).c_str());
        }
        // A refusal is kept for the last line of the run, whereas damage and partial files are
        // reported as they occur and so come before it.
        if (msgNum == MsgSameFile) refusal = "refused to write " + visible(msg) + ": it is the file being read";
        if (msgNum == MsgPartNameRefused)
            refusal = "refused to split into parts: the part " + visible(msg) +
                      " would replace an earlier part or could not be found from the one before it; give -o a "
                      "name that does not end in a digit";
        if (msgNum == MsgDamaged)
            complaints.say("damaged: a check of the decoded data failed; what was decoded is kept as " + visible(msg));
        if (msgNum == MsgPartialKept) complaints.say("the incomplete output is kept as " + visible(msg));
        if (msgNum == MsgPartMissing) {
            partAsked = true;
            // Copied before the prompt, because a reply overwrites `msg`.
            lastRead = msg;
        }
        if (msgNum == MsgPartMissing && interactive) {
            // The question goes to standard error, so standard output holds nothing but file
            // names.
            std::fprintf(stderr, "linepak: the part after %s is missing.\nPath of the next part (empty to stop): ",
                         visible(msg).c_str());
            std::string reply;
            // An empty line or the end of input leaves `msg` as it came, which is how the user
            // stops.
            if (std::getline(std::cin, reply) && !reply.empty()) msg = reply;
        }
        // Output to a pipe is buffered in blocks; flushing lets its reader see a name when the
        // event happens rather than at the end.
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
    // Setting Action starts the work, so it has to come after the other properties and the event
    // handler. The result is ready to read on the next line.
    host.setProperty(pak, std::string(kPropAction), command == "encode" ? int{ActionEncode} : int{ActionDecode});

    const int result = std::get<std::int32_t>(host.getProperty(pak, std::string(kPropResult)));
    if (result == ResultDone) {
        // Covers an encoding with a single output, where no later part caused the held name to be
        // printed.
        printFirst();
        return 0;
    }
    const std::string shown = visible(given);
    std::string words;
    switch (result) {
    case ResultNoInFile:
        words = "no input file was named";
        break;
    case ResultNoBegin:
        words = shown + ": holds no begin line, so there is nothing to decode";
        break;
    case ResultNotFound:
        // The missing part comes first: INFILE itself was found in that case, and testing it would
        // give the wrong reason.
        if (partAsked) {
            words = "the part after " + visible(lastRead) + " was not found";
        } else if (given.find('.') == std::string::npos && command == "decode") {
            words = shown + ": no such file, nor " + shown + (type == TypeUU ? ".UUE" : ".XXE");
        } else {
            std::string why = whyUnreadable(inFile);
            words = shown + ": " + (why.empty() ? "not found" : why);
        }
        break;
    case ResultOpenFailed: {
        std::string why = whyUnreadable(inFile);
        // From the most exact cause to the vaguest: a refusal the control reported, an input that
        // cannot be opened now, a first output never confirmed, and last the wordings that leave
        // open whether reading or writing failed.
        if (!refusal.empty()) words = refusal;
        else if (!why.empty()) words = shown + ": " + why;
        else if (!firstOutput.empty()) words = visible(firstOutput) + ": could not be created";
        else if (command == "decode" && !lastWritten.empty())
            words = shown + ": reading stopped after " + visible(lastWritten) + ", or a decoded file could not be written";
        else if (command == "decode") words = shown + ": could not be read, or a decoded file could not be written in " + visible(decodedInto);
        else words = shown + ": could not be read, or an encoded file could not be written";
        break;
    }
    default:
        words = shown + ": stopped";
    }
    // A code without a result name is reported as a bare host status.
    if (resultName(result).empty()) complaints.say(words + ": host status " + std::to_string(result));
    else complaints.say(withResult(words, result));
    // Failures of the operation share exit status 1; scripts tell them apart by the code at the
    // end of the line.
    return finish(1);
}
