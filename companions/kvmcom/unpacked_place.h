// Putting an unpacked member in its place in the target directory without losing what stood there.
#pragma once

namespace kvmcom {

// Moves the unpacked file `fromName` (relative to the directory open at `fromFd`) to `name` in the
// directory open at `targetFd`. A file that already has the name is never replaced: when it is a
// plain file with the same bytes (the member unpacked before), the unpacked copy is dropped and the
// member counts as in its place; anything else (the user's own file, a link, a directory) stays as
// it is and the unpacked copy is dropped. Returns whether the member is in its place.
bool placeUnpacked(int fromFd, const char* fromName, int targetFd, const char* name);

}  // namespace kvmcom
