/*
 * Finds a file class's picture by adding the class's number to the first picture of the row, icon
 * or drag family, so the class and picture enums must keep the same order; the assertions compare
 * just the two ends of each family.
 */
#include "browser/file_class.h"

namespace kvml::browser {
namespace {

using art::Id;

// The artwork lists each family of pictures in the order of FileClass.
static_assert(static_cast<int>(Id::RowOther) - static_cast<int>(Id::RowDirectory) ==
              static_cast<int>(FileClass::Other));
static_assert(static_cast<int>(Id::IconOther) - static_cast<int>(Id::IconDirectory) ==
              static_cast<int>(FileClass::Other));
static_assert(static_cast<int>(Id::DragOther) - static_cast<int>(Id::DragDirectory) ==
              static_cast<int>(FileClass::Other));

// Directory is 0 and gives `first` itself; Program is 2 and gives the picture two places on.
Id inFamily(Id first, FileClass fileClass) {
    return static_cast<Id>(static_cast<int>(first) + static_cast<int>(fileClass));
}

}  // namespace

Id rowIcon(FileClass fileClass) { return inFamily(Id::RowDirectory, fileClass); }

Id typeIcon(FileClass fileClass) { return inFamily(Id::IconDirectory, fileClass); }

Id dragCursor(FileClass fileClass) { return inFamily(Id::DragDirectory, fileClass); }

}  // namespace kvml::browser
