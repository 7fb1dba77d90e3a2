// Unpacking members of a ZIP archive into a directory.
#pragma once

#include <string_view>

namespace kvml {

// Writes every member whose stored name matches `memberPattern` into `targetDirectory`, under
// its stored name. Archive and target are DOS paths (C:\DOCS\X.ZIP); the target must exist.
//
// The pattern is a DOS wildcard pattern compared without regard to case against the whole
// stored name: "*.*" takes every member, "README.TXT" the member of that name. "\" and "/"
// both separate directory names; "*" runs across them ("*.txt" also takes docs/a.txt). An
// empty pattern takes every member.
//
// Directory parts of a stored name are restored below the target (docs/a.txt goes to
// <target>\docs\a.txt), so members of the same name in different directories do not overwrite
// each other. A directory that exists in a different case is used as it is spelt on the disk.
//
// Safety: nothing is written outside the target. A member whose name is absolute ("/x", "\x"),
// names a drive ("C:x") or holds a ".." part is skipped, and so is a member that is a symbolic
// link, a device or another special file: writing them under another name would let a crafted
// member overwrite a legitimate file of the same plain name. Directories on the way are entered
// only when they are real directories, never through a symbolic link.
//
// An existing file of the same name (compared without regard to case) is replaced, and keeps
// its spelling. Each file is written to a temporary file beside it and renamed over the old one
// only when the whole member has been read and checked, so a damaged member or a full disk
// leaves the old file (or nothing) in place. The file gets the member's modification time.
//
// The last two arguments stand for the unzip library's option flags; the application passes 0
// and they select nothing here. Returns zipOk when every matching member was written; otherwise
// the remaining members are still written and the result says what went wrong first
// (zip_result.h).
int ExtractZipFiles(std::string_view archive, std::string_view memberPattern, std::string_view targetDirectory,
                    int = 0, int = 0);

}  // namespace kvml
