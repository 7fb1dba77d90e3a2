// Dir$: the names in one directory that match a pattern and a set of attributes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/file_attributes.h"

namespace dos {

// One search. The pattern is a path whose last name may hold wildcards ("C:\DOCS\*.TXT",
// "*.ex?", "REPORT.DOC"), or a ";"-list of them as the file list takes ("*.ex?;*zip"); a path
// ending in "\" and an empty pattern stand for "*.*". A name
// without wildcards is looked up like any name (exact case first). Files, read-only ones
// included, are always listed; directories only with vbDirectory ("." and ".." first, except in a
// root), hidden entries only with vbHidden, system entries only with vbSystem. vbVolume lists
// nothing: drives here carry no volume label. A missing directory lists nothing. The names are
// read when the search starts and come in alphabetical order without regard to case.
class DirSearch {
public:
    explicit DirSearch(std::string_view pattern, int attributes = vbNormal);

    // The next name (without its directory), nothing after the last.
    std::optional<std::string> next();

    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
};

// Dir$(pattern, attributes): starts a search and returns its first name, "" when none matches.
std::string dir(std::string_view pattern, int attributes = vbNormal);

// Dir$: the next name of the search started last, "" after its last name. Raises 5 when no
// search is going on (never started, or its "" was already returned).
std::string dir();

}  // namespace dos
