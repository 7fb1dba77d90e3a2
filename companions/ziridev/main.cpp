// ziridev: the UUE program that KVML starts. "ziridev $%PATH" encodes PATH into UU text beside it
// (REPORT.UUE, or numbered parts REPOR1.UUE, REPOR2.UUE, ... past 950 lines); "ziridev PATH"
// decodes the UU text of PATH, continued over its numbered parts, into the files its begin lines
// name, in PATH's own directory. PATH is a DOS path as KVML passes it (through the drive map) or a
// host path starting with "/". It prints each file it wrote and reports failures on standard error.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "decoder.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "encoder.h"
#include "results.h"

namespace {

namespace fs = std::filesystem;

const char kUsage[] =
    "usage: ziridev $%PATH    encode PATH as UU text beside it\n"
    "       ziridev PATH      decode the UU text of PATH into its directory\n"
    "\n"
    "Encoding writes NAME.UUE beside PATH: a begin line, lines of 45 bytes and an end line, with\n"
    "CR LF line ends; past 950 lines the text is split into numbered parts (REPOR1.UUE, REPOR2.UUE,\n"
    "... for REPORT.DOC). Decoding writes every file whose begin line it finds, reading on into the\n"
    "next numbered part where a body continues, and only into PATH's directory: any directory in a\n"
    "begin line's name is dropped. PATH is a DOS path such as C:\\MAIL\\REPORT.UUE (C: is the home\n"
    "directory unless KVML_DRIVES says otherwise) or a host path starting with /; a path in several\n"
    "arguments is joined with blanks. Quote the marker in a shell: '$%C:\\MAIL\\REPORT.DOC'.\n"
    "Prints the path of each file written. Exit status: 0 when done, 1 when the operation failed\n"
    "(the reason on standard error), 2 for a usage error.\n";

class Instance : public linepak::CodecInstance {
public:
    Instance(std::string in, std::uint8_t type) : in_(std::move(in)), type_(type) {}
    std::string inFile() override { return in_; }
    std::string outFile() override { return ""; }
    std::uint8_t type() override { return type_; }
    std::int16_t open() override { return 0; }
    std::int16_t linesPerFile() override { return 950; }
    std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) override {
        if (number == linepak::MsgEncodeFile || number == linepak::MsgDecodeFile) written.push_back(text);
        if (reply) *reply = text;
        return 0;
    }
    std::vector<std::string> written;

private:
    std::string in_;
    std::uint8_t type_;
};

class NoOpener : public linepak::DocumentOpener {
public:
    void open(const std::string&) override {}
};

int fail(const std::string& text, int status = 1) {
    std::fprintf(stderr, "ziridev: %s\n", text.c_str());
    return status;
}

const char* resultText(int result) {
    switch (result) {
    case linepak::ResultOpenFailed: return "a file could not be opened, read or written";
    case linepak::ResultNoBegin: return "no begin line found";
    case linepak::ResultNotFound: return "the input, or the next part of it, was not found";
    case linepak::ResultNoInFile: return "no input file";
    default: return "the operation stopped";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string argument;
    for (int i = 1; i < argc; ++i) argument += (i > 1 ? " " : "") + std::string(argv[i]);
    if (argument == "--help" || argument == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool encode = argument.starts_with("$%");
    std::string path = encode ? argument.substr(2) : argument;
    if (path.empty()) {
        std::fputs(kUsage, stderr);
        return fail(encode ? "no file after $%" : "no file given", 2);
    }

    fs::path host;
    if (path.starts_with('/')) {
        host = fs::path(path).lexically_normal();
    } else {
        try {
            host = dos::locate(path).host;
        } catch (const dos::BasicError& e) {
            return fail(path + ": " + e.what(), 2);
        }
    }
    std::error_code error;
    if (!fs::is_regular_file(host, error)) return fail(path + ": no such file (" + host.string() + ")");

    // The work happens in the file's own directory, with its bare name: the outputs go there and
    // nowhere else.
    const fs::path directory = host.parent_path();
    if (::chdir(directory.c_str()) != 0) return fail(directory.string() + ": cannot change to this directory");
    Instance instance(host.filename().string(), encode ? linepak::TypeUU : linepak::TypeAutoDetect);
    NoOpener opener;
    const int result = encode ? linepak::encode(instance) : linepak::decode(instance, opener);

    for (const std::string& name : instance.written)
        if (fs::exists(fs::symlink_status(name, error))) std::printf("%s\n", (directory / name).c_str());
    std::fflush(stdout);
    if (result != linepak::ResultDone)
        return fail(path + ": " + resultText(result) + " (" + std::to_string(result) + ")");
    return 0;
}
