// The command lines and texts of the mail commands: UUE encode and decode through ziridev, MIME
// encode and decode through mpack and munpack, and the messages of the breakup and the merges.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mailtools {

inline constexpr std::string_view kSizePrompt = "Approximate size for each piece of the broken up UUE or text file?";
inline constexpr std::string_view kSizeTitle = "How small?";
inline constexpr std::string_view kSizeDefault = "27000";
inline constexpr std::string_view kDone = "Done";

inline constexpr std::string_view kFixCaption = "Fix file - Drop in";
inline constexpr std::string_view kMergeCaption = "Merge - Drop in";
inline constexpr std::string_view kMimeMergeCaption = "64 merge- Drop in";

inline constexpr std::string_view kFilenameIntro = "  Filename: ";
inline constexpr std::string_view kPiecesDone = "   Done.";
inline constexpr std::string_view kNoBegin = "   No begin statement found.";
inline constexpr std::string_view kNoBeginTitle = "No begin";
inline constexpr std::string_view kUuesMerged = "   merged.uue is done.";
inline constexpr std::string_view kUuesMergedTitle = "UUEs merged";
inline constexpr std::string_view kTextMerged = "   merged.txt is done.";
inline constexpr std::string_view kMimeMerged = "   merged.mme is done.";
inline constexpr std::string_view kMergedTitle = "Uncompressed";

inline constexpr std::string_view kNoMpack =
    "    MPACK.EXE was not found in a path set directory. Copy it to your windows directory or rerun this programs setup program.";
inline constexpr std::string_view kNoMunpack =
    "    MUNPACK.EXE was not found in a path set directory. Copy it to your windows directory or rerun this programs setup program.";
inline constexpr std::string_view kUnmimed = "   Done.";
inline constexpr std::string_view kUnmimedTitle = "unMIMEed";

// Our own: a piece merge whose pieces do not join up in order, and pieces without a usable name.
inline constexpr std::string_view kPiecesTitle = "Pieces out of order";
inline constexpr std::string_view kNoPieceName = "   The first piece names no file that can be written here.";
std::string pieceProblemsText(const std::vector<std::string>& problems);

// The selected file's full path: the current directory and the name, joined by a backslash
// unless the directory is a drive's root.
std::string selectedPath(const std::string& currentDirectory, const std::string& name);

// ziridev $%PATH and ziridev PATH, the path one word whatever it holds (basic::ShellWord).
std::string uueEncodeCommand(const std::string& programDirectory, const std::string& fullPath);
std::string uueDecodeCommand(const std::string& programDirectory, const std::string& fullPath);
// mpack -s NAME -o STEMmme NAME and munpack NAME, each name one word (basic::ShellWord).
std::string mimeEncodeOutput(const std::string& name);
std::string mimeEncodeCommand(const std::string& name);
std::string mimeDecodeCommand(const std::string& name);
std::string mimeCreatedText(const std::string& output);

// The begin line's text from its tenth character on (" NAME" of "begin 644 NAME").
std::string beginLineShown(const std::string& beginItem);

std::string extractedText(long long count);

}  // namespace mailtools
