// The command lines that the archive tools start, the decisions of the decompress question, the
// list compression and the member operations, and their messages. Plain text in, plain text out:
// the window part carries them out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvml::archive {

// ---- Messages ----------------------------------------------------------------------------------
inline constexpr std::string_view kNoMembersMessage = "  No zipped files found in this file.";
inline constexpr std::string_view kViewerReady = "KVC Viewer ready!";
inline constexpr std::string_view kDirectoryReady = "KVC directory ready!";
inline constexpr std::string_view kNoPasswordLhaZoo =
    "   My efforts to find an LHA.EXE or a ZOO.EXE which supports password protection have been unsuccessful. "
    "If someone has any new information on this, let me know. Click PW to NP (no password).";
inline constexpr std::string_view kNoPasswordLhaZooTitle = "No good";
inline constexpr std::string_view kNoFileSelected = "   No file selected.";
inline constexpr std::string_view kGrabBagOnlyZip =
    "  This only for zip files without password, for others use Grab (F9) to grab bag directory and then decompress.";
inline constexpr std::string_view kDecompressTextNp =
    "You can uncompress this file into this directory or a new one equal to the name of the file.";
inline constexpr std::string_view kDecompressTextPw =
    "Using a password (only if needed) you can uncompress this file into this directory or a new one equal to the name "
    "of the file.";
inline constexpr std::string_view kUnknownCompression = "   Unknown compression format";
inline constexpr std::string_view kNoWordProcessor = "There is no word processor configured.";
inline constexpr std::string_view kPasswordHintNp = "Switch to password compressed files";
inline constexpr std::string_view kPasswordHintPw = "Switch to non-password files";
// Nothing on this system freshens ZOO archives or deletes their members (kvmcom makes new ones).
inline constexpr std::string_view kZooReadOnly =
    "   ZOO archives can be listed, unpacked and made here, but not changed: no program on this system freshens them "
    "or removes their members.";

// "   " + file + " is done."
std::string doneMessage(std::string_view file);
// The title of the "KVC ... ready!" boxes: the extension in capitals + " directory" or + "view".
std::string directoryTitle(std::string_view extension);
std::string viewTitle(std::string_view extension);
// "Unscramble " + the extension in capitals.
std::string unscrambleTitle(std::string_view extension);

// ---- The password switch -----------------------------------------------------------------------
enum class PasswordSwitch { NoPassword, Password };  // "NP", "PW"
std::string_view switchCaption(PasswordSwitch state);
std::string_view switchHint(PasswordSwitch state);
PasswordSwitch toggled(PasswordSwitch state);

// ---- Viewing (button 2) ------------------------------------------------------------------------
enum class ViewKind { ZipFormat, KvmcomListing, TextPreview };
// By the last three characters of the file-name box, case as typed.
ViewKind viewKindOf(std::string_view fileNameBox);
// The text preview takes the first 1000 bytes of a file longer than 999 bytes, else all of it.
inline constexpr std::size_t kPreviewBytes = 1000;

// ---- Decompress question -----------------------------------------------------------------------
enum class DecompressMode { Y, U };  // the first letter of the text shown
std::string_view decompressText(PasswordSwitch state);
DecompressMode decompressModeOf(std::string_view textShown);

// The old archiver command line that unpacks `file` into the current directory: "arc e F",
// "arj e F", "lha e F", "zoo -extract F", "unstuff F"; nothing for a zip (and any other
// extension), which the zip DLL unpacks. `extension` in any case.
std::optional<std::string> unpackCommandLine(std::string_view extension, std::string_view file);

// What a button of the question does, for the file in the file-name box.
enum class UnpackStep {
    NoFile,             // "   No file selected."
    ZipDll,             // ExtractZipFiles(file, "*.*", target) then the done message
    Command,            // start `command`, then the done message
    Nothing,            // "New one" for an extension it does not unpack
    LhaZooNoPassword,   // the LHA/ZOO password message
    Unscramble,         // the "Unscramble " prompt dialog
    GrabBagOnlyZip,     // the grab bag's message for other archives
};
struct UnpackPlan {
    UnpackStep step = UnpackStep::Nothing;
    std::string command;
};
// Whether the file-name box names no file: empty, or beginning with "*" or a blank.
bool noFileSelected(std::string_view fileNameBox);
UnpackPlan thisOnePlan(DecompressMode mode, std::string_view file);
UnpackPlan newOnePlan(DecompressMode mode, std::string_view file);
UnpackPlan grabBagPlan(std::string_view file);
// The directory "New one" makes: the file name up to its first period. Nothing for a name
// without a period, an empty stem, or a stem that is not a plain name ("..", a separator).
std::optional<std::string> newDirectoryName(std::string_view file);

// ---- Companion command lines --------------------------------------------------------------------
// programDirectory + "\kvorb ?" + directory.
std::string kvorbNewZipCommand(std::string_view programDirectory, std::string_view directory);
// "kvorb 2" + directory.
std::string kvorbDecompressCommand(std::string_view directory);

// ---- Member operations -----------------------------------------------------------------------
// The old command line that removes `member` from `archive`; nothing for a zip (the DLL removes it)
// and for other extensions. Two blanks follow each program name, as the old lines had them.
std::optional<std::string> removeCommandLine(std::string_view extension, std::string_view archive,
                                             std::string_view member);
// The old command line that freshens `archive` from the unpacked members; nothing where the
// switch state has nothing to do (zip without a password, other extensions).
std::optional<std::string> freshenCommandLine(std::string_view extension, PasswordSwitch state, std::string_view archive,
                                              std::string_view member, std::string_view password);
// Whether the member operations may change an archive of this kind here (not ZOO: nothing here
// freshens it or removes its members).
bool canChangeArchive(std::string_view extension);

// ---- List compression ----------------------------------------------------------------------
enum class CompressChoice { AskPassword, Kvmcom, Unknown };
// By the last three characters of the typed name, compared case-sensitively.
CompressChoice compressChoiceOf(std::string_view name);
// "   Compression complete. " + NAME + " should be in the root directory of this drive."
std::string compressionCompleteMessage(std::string_view name);
// "Compression done. " + NAME + " should be in your root directory."
std::string compressionDoneMessage(std::string_view name);
// The last three characters in capitals + "ed" ("LZHed").
std::string compressedTitle(std::string_view name);
// The Compression menu's types.
inline constexpr std::string_view kCompressionTypes[] = {"ZIP", "ARC", "ARJ", "LZH", "ZOO"};

}  // namespace kvml::archive
