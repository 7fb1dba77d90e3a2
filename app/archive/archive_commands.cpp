/*
 * Turns the state of the archive tools into text and decisions: which program to start and with
 * what line, which unpacking step a button leads to, and what a box says. Nothing here starts a
 * program, touches a disk or keeps state; each result depends on the arguments alone. The plan
 * functions first rule out a box without a file, then take the lower-case extension, and ask
 * unpackCommandLine where an external archiver may do the work. An empty optional means that no
 * command line applies, and the caller chooses what happens instead.
 */
#include "archive/archive_commands.h"

#include "basic/program_start.h"
#include "basic/strings.h"
#include "dos/path_rules.h"

namespace kvml::archive {
namespace {

// Callers pass whole names as well as bare extensions, and the plan functions send an extension
// through here twice, so this relies on dos::extensionOf giving back "arj" for "arj" as well as
// for "OLD.ARJ".
std::string lowerExtension(std::string_view nameOrExtension) { return dos::extensionOf(nameOrExtension); }

std::string capitals(std::string_view extension) { return basic::UCase(extension); }

// A name in the middle of a command line: as it is when it is one plain word, else quoted as one
// word, so that "My old.arj" or "b c.txt" reaches the archiver whole.
std::string word(std::string_view name) {
    // Blanks, tabs, line ends and double quotes are what force quoting; a name without them goes
    // into the line unchanged.
    if (name.find_first_of(" \t\"\r\n") == std::string_view::npos) return std::string(name);
    return basic::ShellWord(name);
}

}  // namespace

std::string doneMessage(std::string_view file) { return "   " + std::string(file) + " is done."; }
std::string directoryTitle(std::string_view extension) { return capitals(extension) + " directory"; }
// The extension and "view" are joined without a blank: "arj" gives "ARJview".
std::string viewTitle(std::string_view extension) { return capitals(extension) + "view"; }
std::string unscrambleTitle(std::string_view extension) { return "Unscramble " + capitals(extension); }

std::string_view switchCaption(PasswordSwitch state) { return state == PasswordSwitch::NoPassword ? "NP" : "PW"; }
// The caption shows the present state, but the hint tells what a click will change to, so
// NoPassword pairs with the text about password files.
std::string_view switchHint(PasswordSwitch state) {
    return state == PasswordSwitch::NoPassword ? kPasswordHintNp : kPasswordHintPw;
}
PasswordSwitch toggled(PasswordSwitch state) {
    return state == PasswordSwitch::NoPassword ? PasswordSwitch::Password : PasswordSwitch::NoPassword;
}

// Looks at the last three characters, not at a parsed extension, so "myzip" counts as a zip just
// as "my.zip" does. Whatever matches neither list is shown as text.
ViewKind viewKindOf(std::string_view fileNameBox) {
    // Any case: a name picked from the file list keeps the case it has on the disk (OLD.ARJ).
    const std::string last = basic::LCase(basic::Right(fileNameBox, 3));
    for (std::string_view zip : {"zip", "bmx", "avx", "wax", "txx", "dox"})
        if (last == zip) return ViewKind::ZipFormat;
    for (std::string_view other : {"arc", "arj", "lzh", "zoo"})
        if (last == other) return ViewKind::KvmcomListing;
    return ViewKind::TextPreview;
}

std::string_view decompressText(PasswordSwitch state) {
    return state == PasswordSwitch::NoPassword ? kDecompressTextNp : kDecompressTextPw;
}

// Reads the mode back from the sentence on the screen: kDecompressTextNp begins with "Y" and
// kDecompressTextPw with "U". Rewording either constant so that its first letter changes also
// changes what the buttons do. An empty text counts as Y.
DecompressMode decompressModeOf(std::string_view textShown) {
    return !textShown.empty() && textShown.front() == 'U' ? DecompressMode::U : DecompressMode::Y;
}

// The empty result covers zip and unknown extensions alike. thisOnePlan turns it into ZipDll and
// newOnePlan into Nothing, so a new archiver added here reaches both of them.
std::optional<std::string> unpackCommandLine(std::string_view extension, std::string_view file) {
    const std::string ext = lowerExtension(extension);
    const std::string f{file};
    if (ext == "arc") return "arc e " + f;
    if (ext == "arj") return "arj e " + f;
    if (ext == "lzh") return "lha e " + f;
    if (ext == "zoo") return "zoo -extract " + f;
    if (ext == "sit") return "unstuff " + f;
    return std::nullopt;
}

// The leading "*" catches a pattern such as "*.*" standing in the box instead of a name.
bool noFileSelected(std::string_view fileNameBox) {
    return fileNameBox.empty() || fileNameBox.front() == '*' || fileNameBox.front() == ' ';
}

// For "OLD.ARJ", mode Y gives Command with "arj e OLD.ARJ", while mode U gives Unscramble with an
// empty command. Only the Command step fills in the command text.
UnpackPlan thisOnePlan(DecompressMode mode, std::string_view file) {
    if (noFileSelected(file)) return {UnpackStep::NoFile, {}};
    const std::string ext = lowerExtension(file);
    if (mode == DecompressMode::U) {
        // Must come before the general Unscramble answer, or these two kinds would be asked for a
        // password that their archivers cannot use.
        if (ext == "lzh" || ext == "zoo") return {UnpackStep::LhaZooNoPassword, {}};
        return {UnpackStep::Unscramble, {}};
    }
    if (auto command = unpackCommandLine(ext, file)) return {UnpackStep::Command, *command};
    return {UnpackStep::ZipDll, {}};  // zip, and anything else, is treated as a zip
}

// Differs from thisOnePlan in its last answer: "b.txt" in mode Y gives Nothing here, but ZipDll
// there.
UnpackPlan newOnePlan(DecompressMode mode, std::string_view file) {
    if (noFileSelected(file)) return {UnpackStep::NoFile, {}};
    const std::string ext = lowerExtension(file);
    if (mode == DecompressMode::U) {
        if (ext == "lzh" || ext == "zoo") return {UnpackStep::LhaZooNoPassword, {}};
        return {UnpackStep::Unscramble, {}};
    }
    // Zip needs its own test, because unpackCommandLine has no line for it and it would otherwise
    // end as Nothing.
    if (ext == "zip") return {UnpackStep::ZipDll, {}};
    if (auto command = unpackCommandLine(ext, file)) return {UnpackStep::Command, *command};
    return {UnpackStep::Nothing, {}};
}

// Never returns Command: the four archiver kinds get the message instead, and "sit" falls through
// to Nothing.
UnpackPlan grabBagPlan(std::string_view file) {
    if (noFileSelected(file)) return {UnpackStep::NoFile, {}};
    const std::string ext = lowerExtension(file);
    if (ext == "zip") return {UnpackStep::ZipDll, {}};
    if (ext == "arc" || ext == "arj" || ext == "lzh" || ext == "zoo") return {UnpackStep::GrabBagOnlyZip, {}};
    return {UnpackStep::Nothing, {}};
}

// For "C:\DL\my.old.arj" the last separator leaves "my.old.arj", and its first period leaves "my".
// A name that starts with a period, ".." included, gives nothing, as does a path that ends in a
// separator.
std::optional<std::string> newDirectoryName(std::string_view file) {
    const std::size_t slash = file.find_last_of("\\/:");
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const std::size_t period = name.find('.');
    if (period == std::string_view::npos || period == 0) return std::nullopt;
    return std::string(name.substr(0, period));
}

// The backslash is added here, so programDirectory is expected without one at its end. No blank
// separates "?" from the directory.
std::string kvorbNewZipCommand(std::string_view programDirectory, std::string_view directory) {
    return std::string(programDirectory) + "\\kvorb ?" + std::string(directory);
}

std::string kvorbDecompressCommand(std::string_view directory) { return "kvorb 2" + std::string(directory); }

std::optional<std::string> removeCommandLine(std::string_view extension, std::string_view archive,
                                             std::string_view member) {
    const std::string ext = lowerExtension(extension);
    const std::string tail = word(archive) + " " + word(member);
    if (ext == "arc") return "arc.exe  d " + tail;
    if (ext == "arj") return "arj.exe  d " + tail;
    if (ext == "lzh") return "lha.exe  d " + tail;
    if (ext == "zoo") return "zoo.exe  -delete " + tail;
    return std::nullopt;
}

// Arc and zoo lines name the member; zip, arj and lzh lines name just the archive. For lzh and zoo
// the switch and the password make no difference.
std::optional<std::string> freshenCommandLine(std::string_view extension, PasswordSwitch state, std::string_view archive,
                                              std::string_view member, std::string_view password) {
    const std::string ext = lowerExtension(extension);
    const std::string a = word(archive), m = word(member), p{password};
    const bool pw = state == PasswordSwitch::Password;
    // The password is joined to its option before quoting, so one with a blank in it still arrives
    // as a single argument. The optional is spelled out because the two branches have different
    // types.
    if (ext == "zip") return pw ? std::optional<std::string>("pkzip.exe /f " + a + " " + word("/s" + p)) : std::nullopt;
    if (ext == "arc") return pw ? "arc.exe " + word("ug" + p) + " " + a + " " + m : "arc.exe  u " + a + " " + m;
    if (ext == "arj") return pw ? "arj.exe f " + a + " " + word("-g" + p) : "arj.exe  f " + a;
    if (ext == "lzh") return "lha.exe  f " + a;
    if (ext == "zoo") return "zoo  -freshen " + a + " " + m;
    return std::nullopt;
}

// Callers have to ask this first, since the remove and freshen functions still build lines for
// zoo. True means no more than "not zoo"; an unknown extension gets it too.
bool canChangeArchive(std::string_view extension) { return lowerExtension(extension) != "zoo"; }

// Just the all-small and all-capital spellings match: "a.zip" and "A.ZIP" ask for a password, but
// "a.Zip" is Unknown.
CompressChoice compressChoiceOf(std::string_view name) {
    const std::string last = basic::Right(name, 3);
    for (std::string_view ask : {"zip", "ZIP", "arc", "ARC", "arj", "ARJ"})
        if (last == ask) return CompressChoice::AskPassword;
    for (std::string_view direct : {"lzh", "LZH", "zoo", "ZOO"})
        if (last == direct) return CompressChoice::Kvmcom;
    return CompressChoice::Unknown;
}

std::string compressionCompleteMessage(std::string_view name) {
    return "   Compression complete. " + basic::UCase(name) + " should be in the root directory of this drive.";
}

std::string compressionDoneMessage(std::string_view name) {
    return "Compression done. " + basic::UCase(name) + " should be in your root directory.";
}

std::string compressedTitle(std::string_view name) { return basic::UCase(basic::Right(name, 3)) + "ed"; }

}  // namespace kvml::archive
