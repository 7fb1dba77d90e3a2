// ziridev: the UUE program that KVML starts. "ziridev $%PATH" encodes PATH into UU text beside it
// (REPORT.UUE, or numbered parts REPOR1.UUE, REPOR2.UUE, ... past 950 lines); "ziridev PATH"
// decodes the UU text of PATH, continued over its numbered parts, into the files its begin lines
// name, in PATH's own directory. PATH is a DOS path as KVML passes it (through the drive map) or a
// host path starting with "/". It prints each file it wrote and reports failures on standard error.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "basic/stale_temporaries.h"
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
    "       ziridev --help | --version\n"
    "\n"
    "Encoding writes NAME.UUE beside PATH: a begin line, lines of 45 bytes and an end line, with\n"
    "CR LF line ends; past 950 lines the text is split into numbered parts (REPOR1.UUE, REPOR2.UUE,\n"
    "... for REPORT.DOC). Decoding writes every file whose begin line it finds, reading on into the\n"
    "next numbered part where a body continues, and only into PATH's directory: any directory in a\n"
    "begin line's name is dropped, and a name keeps its blanks. PATH is a DOS path such as C:\\MAIL\\REPORT.UUE (C: is the home\n"
    "directory unless KVML_DRIVES says otherwise) or a host path starting with /; a path in several\n"
    "arguments is joined with blanks. Quote the marker in a shell: '$%C:\\MAIL\\REPORT.DOC'.\n"
    "Prints the path of each file written. Exit status: 0 when done, 1 when the operation failed\n"
    "(the reason on standard error), 2 for a usage error.\n";

// The names of the begin lines of one text in order: the name as the codec takes it (up to the
// first blank) and the whole name to the end of the line, each reduced to its last component.
struct BeginName {
    std::string cut, whole;
};

std::vector<BeginName> beginNames(const std::string& path) {
    std::vector<BeginName> names;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return names;
    std::string line;
    bool atStart = true, keep = false;
    const auto endLine = [&] {
        if (keep && line.starts_with("begin")) {
            if (const auto cut = linepak::beginLineName(line)) {
                // "begin", blanks, the mode, blanks: the rest of the line is the whole name.
                std::string whole = line.substr(line.find_first_not_of(' ', line.find_first_not_of("01234567", line.find_first_not_of(' ', 5))));
                while (!whole.empty() && (whole.back() == '\r' || whole.back() == '\n')) whole.pop_back();
                if (const auto slash = whole.find_last_of("\\/"); slash != std::string::npos) whole.erase(0, slash + 1);
                if (whole.size() >= 2 && whole[1] == ':') whole.erase(0, 2);
                names.push_back({*cut, whole.starts_with(*cut) && whole.find('\0') == std::string::npos ? whole : *cut});
            }
        }
        line.clear();
    };
    // Lines end as the codec ends them: at LF, CR LF or a CR alone (old Macintosh mail).
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, in)) > 0;) {
        for (std::size_t i = 0; i < got; ++i) {
            const char c = block[i];
            if (c == '\n' || c == '\r') {
                endLine();
                atStart = true;
                continue;
            }
            if (atStart) keep = c == 'b';
            atStart = false;
            if (keep && line.size() < linepak::kMaxBeginLine) line += c;
        }
    }
    endLine();
    std::fclose(in);
    return names;
}

// Decoding runs in a fresh directory inside the file's own. The codec ends a begin line's name at
// its first blank ("begin 644 my file.doc" gives "my"); each finished file is moved from there
// beside the input under the whole name, so a blank in a name neither cuts it nor replaces a file
// of the shorter name.
class Instance : public linepak::CodecInstance {
public:
    Instance(std::string in, std::uint8_t type, fs::path directory = {}, fs::path scratch = {})
        : in_(std::move(in)), type_(type), directory_(std::move(directory)), scratch_(std::move(scratch)) {
        if (!scratch_.empty()) read(in_);
    }
    std::string inFile() override { return in_; }
    std::string outFile() override { return ""; }
    std::uint8_t type() override { return type_; }
    std::int16_t open() override { return 0; }
    std::int16_t linesPerFile() override { return 950; }
    std::int16_t raiseMessage(std::int16_t number, const std::string& text, std::string* reply) override {
        if (number == linepak::MsgEncodeFile) written.push_back(text);
        if (number == linepak::MsgDecodeFile) {
            if (scratch_.empty()) {
                written.push_back(text);
            } else {
                finish();  // the body before is complete by now
                current_ = text;
                whole_ = text;
                for (; next_ < begins_.size(); ++next_)
                    if (begins_[next_].cut == text) {
                        whole_ = begins_[next_++].whole;
                        break;
                    }
            }
        }
        if (number == linepak::MsgNextPart && !scratch_.empty()) read(text);
        if (number == linepak::MsgPartialKept && !scratch_.empty()) {
            move(text, whole_ + ".partial");
            current_.clear();
        }
        if (number == linepak::MsgDamaged) {
            // A yEnc or base64 body that failed its check: kept beside the input under its own
            // name, and the run fails.
            if (!scratch_.empty()) {
                move(text, text);
                current_.clear();
            }
            failed.push_back(text + ": the decoded data failed its check (damaged); kept under this name");
        }
        if (reply) *reply = text;
        return 0;
    }
    // Moves the last decoded file beside the input; false when a file could not be moved.
    bool finish() {
        if (!current_.empty()) {
            std::error_code error;
            if (fs::exists(fs::symlink_status(scratch_ / current_, error))) move(current_, whole_);
            current_.clear();
        }
        return failed.empty();
    }
    std::vector<std::string> written;  // every file written, as a path to print
    std::vector<std::string> failed;   // what could not be moved into place, and why
    bool kept = false;                 // a decoded file was left in the scratch directory

private:
    void read(const std::string& input) {
        std::error_code error;
        inputs_.push_back(fs::absolute(input, error));
        for (BeginName& name : beginNames(input)) begins_.push_back(std::move(name));
    }
    void move(const std::string& from, const std::string& to) {
        const fs::path target = directory_ / to;
        std::error_code error;
        for (const fs::path& input : inputs_)
            if (fs::equivalent(input, target, error)) {
                failed.push_back(to + ": the begin line names the text being decoded; not written");
                return;
            }
        if (::rename((scratch_ / from).c_str(), target.c_str()) != 0) {
            failed.push_back(to + ": cannot be written here; kept as " + (scratch_ / from).string());
            kept = true;
            return;
        }
        written.push_back(target.string());
    }
    std::string in_;
    std::uint8_t type_;
    fs::path directory_, scratch_;
    std::vector<fs::path> inputs_;
    std::vector<BeginName> begins_;
    std::size_t next_ = 0;
    std::string current_, whole_;
};

class NoOpener : public linepak::DocumentOpener {
public:
    void open(const std::string&) override {}
};

// The scratch directory of a decode: ".ziridev-" + process id + "-" + six random characters while
// it runs, so that a later run can tell one left by a killed run; ".ziridev-kept-" + the same six
// when it keeps a file that could not be moved, which stays until the user removes it.
constexpr std::string_view kScratchMark = ".ziridev-";

// Removes the scratch directories in `directory` of runs that were killed: ours, not links, and
// their process gone.
void removeStaleScratch(const fs::path& directory) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kScratchMark)) continue;
        const std::size_t dash = name.find('-', kScratchMark.size());
        if (dash == std::string::npos) continue;
        const auto pid = basic::processIdOf(std::string_view(name).substr(kScratchMark.size(), dash - kScratchMark.size()));
        struct stat st {};
        if (!pid || ::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (basic::writerHasEnded(*pid, st.st_ctim.tv_sec)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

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
    if (argument == "--version") {
        std::printf("ziridev %s\n", KVML_VERSION);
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

    // The work happens in the file's own directory: the outputs go there and nowhere else.
    const fs::path directory = host.parent_path();
    if (::chdir(directory.c_str()) != 0) return fail(directory.string() + ": cannot change to this directory");
    int result = 0;
    std::vector<std::string> written, failed;
    if (encode) {
        Instance instance(host.filename().string(), linepak::TypeUU);
        result = linepak::encode(instance);
        // The input itself is never an output: a NOTE.UUE encoded names itself and is kept as it was.
        for (const std::string& name : instance.written)
            if (fs::exists(fs::symlink_status(name, error)) && !fs::equivalent(name, host.filename(), error))
                written.push_back((directory / name).string());
    } else {
        removeStaleScratch(directory);
        const std::string prefix = (directory / kScratchMark).string();
        std::string scratch = prefix + std::to_string(::getpid()) + "-XXXXXX";
        if (::mkdtemp(scratch.data()) == nullptr || ::chdir(scratch.c_str()) != 0)
            return fail(directory.string() + ": cannot decode in this directory");
        Instance instance(host.string(), linepak::TypeAutoDetect, directory, scratch);
        NoOpener opener;
        result = linepak::decode(instance, opener);
        instance.finish();
        written = instance.written;
        failed = instance.failed;
        // A file that could not be moved stays there, under a name no later run removes, and is
        // named below.
        if (!instance.kept) {
            fs::remove_all(scratch, error);
        } else {
            const std::string kept = prefix + "kept-" + scratch.substr(scratch.size() - 6);
            if (::rename(scratch.c_str(), kept.c_str()) == 0)
                for (std::string& text : failed)
                    if (const std::size_t at = text.find(scratch); at != std::string::npos) text.replace(at, scratch.size(), kept);
        }
    }
    for (const std::string& file : written) std::printf("%s\n", file.c_str());
    std::fflush(stdout);
    for (const std::string& text : failed) fail(text);
    if (result != linepak::ResultDone)
        return fail(path + ": " + resultText(result) + " (" + std::to_string(result) + ")");
    return failed.empty() ? 0 : 1;
}
