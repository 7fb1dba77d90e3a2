// Single-file archives ("x-files"): a ZIP archive holding one file, whose extension tells what is
// inside (exc: a program, txx: a text, dox: a document, wax: a sound, avx: a movie, bmx: a
// picture). Making one from a selected file, and unpacking its content beside the user's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::media {

// The x-file extension of a content extension (lower case), "" for a kind that has none.
std::string xFileExtension(std::string_view contentExt);
// The content extension of an x-file extension (lower case), "" for another extension.
std::string contentExtension(std::string_view xExt);

// The message shown before making an x-file from the menu.
inline constexpr std::string_view kLargeFileWarning =
    "   It is not recommended to compress .wav, .avi, or .bmp files into x-files (see help file) if much over 1 meg as "
    "it takes to long to compress and decompress, at least on my system.";
inline constexpr std::string_view kNotSingleFileKind =
    "   Not an .exe, .wav, .avi, .bmp, .doc, or .txt file. Use the zipper to make zip method (see help file).";

// The message of our own when AddFileToZip failed with `zipResult` and nothing was made.
std::string notMadeMessage(const std::string& xFile, int zipResult);

// Makes the x-file of `entry` (the browser's selected entry) from `fileToAdd` (the file-name
// box): entry without its last three characters + the x-file extension, holding the file. The
// messages: "Compressed" on success, kNotSingleFileKind for another kind or an empty box,
// notMadeMessage when the archive could not be written.
// Returns the x-file's name, or nothing when none was made.
std::optional<std::string> makeSingleFileArchive(const std::string& entry, const std::string& fileToAdd);

// An x-file's content, unpacked into a directory.
struct Unpacked {
    std::string name;      // its name in the directory (as the open commands use it)
    std::string fullPath;  // its DOS path, for the deletion later
};

// Unpacks the x-file's one member into `directory` (a DOS path; the current directory when
// empty). The content is named after the x-file (its name with the content extension), whatever
// the member calls itself; when a file of that name, in any case, is there already, it is never
// touched: the content gets a name of our own beside it ("song~1.wav"). A damaged or missing
// x-file unpacks nothing.
std::optional<Unpacked> unpackSingleFile(const std::string& xFile, std::string_view contentExt,
                                         const std::string& directory = {});

// Deletes an unpacked content, that file alone (a name is never taken as a wildcard pattern);
// a failure (a file already gone) is ignored.
void deleteUnpacked(const std::string& fullPath);

// The programs unpacked from .exc files and started. A compiled program is loaded by the system
// as it starts and is deleted at once; a script is opened by its interpreter only after the start,
// so it is deleted once that process holds it open or has ended (at the latest after a minute,
// and when the program closes).
class UnpackedPrograms {
public:
    UnpackedPrograms() = default;
    UnpackedPrograms(const UnpackedPrograms&) = delete;
    UnpackedPrograms& operator=(const UnpackedPrograms&) = delete;
    ~UnpackedPrograms();

    // The content at `fullPath` (a DOS path) was started as process `pid` (0: not started).
    void started(const std::string& fullPath, long long pid);
    // Deletes every waiting script that may go now.
    void sweep();
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        std::string fullPath;
        long long pid;
        long long since;  // steady clock, ms
    };
    std::vector<Waiting> waiting_;
};

}  // namespace kvml::media
