// The copy engine of the file operations as the other parts use it: one file copied the way a
// drop on the target list copies it (the version check, the insert-disk prompt, the progress
// window's file lines).
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kvml {

// One file of a list to copy: sourceDirectory\sourceName to destinationDirectory\destinationName.
struct CopyRequest {
    std::string sourceDirectory;
    std::string destinationDirectory;
    std::string sourceName;
    std::string destinationName;
};

enum class CopyOutcome {
    Copied,     // the destination holds the file
    Failed,     // it does not (the copy engine has said why)
    Cancelled,  // the user cancelled the copying before this file was copied: it is as it was
};

class CopyService {
public:
    virtual ~CopyService() = default;

    // Copies sourceDirectory\sourceName to destinationDirectory\destinationName (DOS paths) and
    // says whether the destination now holds it.
    virtual bool copyFile(std::string_view sourceDirectory, std::string_view destinationDirectory,
                          std::string_view sourceName, std::string_view destinationName) = 0;

    // Copies the files in order, each as copyFile copies it, and after each calls `each` with its
    // index and outcome; `each` returns false to stop. The first file that a cancel of the user's
    // keeps from being copied is reported Cancelled, and nothing is copied after it.
    virtual void copyFiles(std::span<const CopyRequest> files,
                           const std::function<bool(std::size_t, CopyOutcome)>& each) = 0;
};

}  // namespace kvml
