// Stored member names: which members a pattern takes, and where a member may be written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvml::zipdetail {

// Whether the DOS wildcard pattern takes the member, compared without regard to case over the
// whole stored name; "\" and "/" are the same separator, a trailing one is ignored. An empty
// pattern takes every member.
bool memberMatches(std::string_view pattern, std::string_view storedName);

// Whether the stored name stands for a directory (it ends in "/" or "\").
bool namesDirectory(std::string_view storedName);

// The directory names and the file name of a stored name, split at "/" and "\", with empty and
// "." parts dropped (empty for a name such as "./"). Nothing when the name would reach outside
// the directory it is unpacked into: it begins with a separator, names a drive or holds "..".
std::optional<std::vector<std::string>> safeMemberPath(std::string_view storedName);

}  // namespace kvml::zipdetail
