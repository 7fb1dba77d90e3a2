// The copy engine of the file operations as the other parts use it: one file copied the way a
// drop on the target list copies it (the version check, the insert-disk prompt, the progress
// window's file lines).
#pragma once

#include <string_view>

namespace kvml {

class CopyService {
public:
    virtual ~CopyService() = default;

    // Copies sourceDirectory\sourceName to destinationDirectory\destinationName (DOS paths) and
    // says whether the destination now holds it.
    virtual bool copyFile(std::string_view sourceDirectory, std::string_view destinationDirectory,
                          std::string_view sourceName, std::string_view destinationName) = 0;
};

}  // namespace kvml
