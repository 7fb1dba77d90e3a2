/*
 * Translates errno values into BASIC error numbers, and those numbers into message texts.
 * throwErrno joins the two steps: errorFromErrno picks the number and BasicError looks up its text
 * through errorText. Both switches have a default, so an unlisted value still gives a usable
 * result.
 */
#include "dos/error.h"

#include <cerrno>
#include <string>

namespace dos {

std::string_view errorText(int number) {
    switch (number) {
    case errIllegalFunctionCall: return "Illegal function call";
    case errBadFileNameOrNumber: return "Bad file name or number";
    case errFileNotFound: return "File not found";
    case errBadFileMode: return "Bad file mode";
    case errFileAlreadyOpen: return "File already open";
    case errDeviceIO: return "Device I/O error";
    case errFileAlreadyExists: return "File already exists";
    case errDiskFull: return "Disk full";
    case errInputPastEnd: return "Input past end of file";
    case errBadRecordNumber: return "Bad record number";
    case errBadFileName: return "Bad file name";
    case errTooManyFiles: return "Too many files";
    case errDeviceUnavailable: return "Device unavailable";
    case errPermissionDenied: return "Permission denied";
    case errDiskNotReady: return "Disk not ready";
    case errRenameAcrossDisks: return "Can't rename with different drive";
    case errPathFileAccess: return "Path/File access error";
    case errPathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
    }
}

// The text is copied into a std::string because runtime_error does not take a string_view.
BasicError::BasicError(int number) : std::runtime_error(std::string(errorText(number))), number_(number) {}

int errorFromErrno(int err, Missing missing) {
    switch (err) {
    // ENOENT does not say whether the last name or a directory above it is absent, so the caller
    // tells which one it means.
    case ENOENT: return missing == Missing::File ? errFileNotFound : errPathNotFound;
    // Either way the path cannot be followed to its end: a component is not a directory, or there
    // are too many symbolic links.
    case ENOTDIR:
    case ELOOP: return errPathNotFound;
    case EEXIST: return errFileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS: return errPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return errDiskFull;
    case EIO: return errDeviceIO;
    case EXDEV: return errRenameAcrossDisks;
    case ENAMETOOLONG: return errBadFileNameOrNumber;
    case EMFILE:
    case ENFILE: return errTooManyFiles;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return errDiskNotReady;
    default: return errPathFileAccess;  // ENOTEMPTY, EBUSY, EISDIR, EINVAL, ...
    }
}

// err arrives by value, so building the exception cannot disturb it even if errno changes
// meanwhile.
void throwErrno(int err, Missing missing) { throw BasicError(errorFromErrno(err, missing)); }

}  // namespace dos
