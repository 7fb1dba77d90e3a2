/*
 * Recognises the special views by how the file list's first row begins; a favourites row passes
 * both tests, a last-loaded row only the second.
 */
#include "frame/browser_host.h"

namespace kvml {

bool isFavouritesView(std::string_view firstRow) { return firstRow.starts_with(" --< Close F"); }
bool isSpecialView(std::string_view firstRow) { return firstRow.starts_with(" --<"); }

}  // namespace kvml
