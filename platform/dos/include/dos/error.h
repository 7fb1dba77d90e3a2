// Run-time errors as the application sees them: a Basic error number and its standard text.
#pragma once

#include <stdexcept>
#include <string_view>

namespace dos {

// The error numbers the file statements raise.
inline constexpr int errIllegalFunctionCall = 5;
inline constexpr int errBadFileNameOrNumber = 52;
inline constexpr int errFileNotFound = 53;
inline constexpr int errBadFileMode = 54;
inline constexpr int errFileAlreadyOpen = 55;
inline constexpr int errDeviceIO = 57;
inline constexpr int errFileAlreadyExists = 58;
inline constexpr int errDiskFull = 61;
inline constexpr int errInputPastEnd = 62;
inline constexpr int errBadRecordNumber = 63;
inline constexpr int errBadFileName = 64;
inline constexpr int errTooManyFiles = 67;
inline constexpr int errDeviceUnavailable = 68;
inline constexpr int errPermissionDenied = 70;
inline constexpr int errDiskNotReady = 71;
inline constexpr int errRenameAcrossDisks = 74;
inline constexpr int errPathFileAccess = 75;
inline constexpr int errPathNotFound = 76;

// The standard text of an error number; "Application-defined or object-defined error" for others.
std::string_view errorText(int number);

// A run-time error; what() is its standard text.
class BasicError : public std::runtime_error {
public:
    explicit BasicError(int number);
    int number() const noexcept { return number_; }

private:
    int number_;
};

// What a failing host call's errno means as a Basic error. A missing name (ENOENT) is
// "File not found" or "Path not found" depending on what the call looked for.
enum class Missing { File, Path };
int errorFromErrno(int err, Missing missing = Missing::File);

// Throws the Basic error for errno `err`.
[[noreturn]] void throwErrno(int err, Missing missing = Missing::File);

}  // namespace dos
