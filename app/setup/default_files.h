// The contents of the files a new program directory starts with.
#pragma once

#include <string_view>

namespace kvml::setup {

struct DefaultFile {
    std::string_view name;
    std::string_view contents; // lines end in CR LF
};

// kvmprint.dat, newmenu.dat, apex.hlp and the HTML help it stands for.
const DefaultFile* defaultFiles(std::size_t& count);

} // namespace kvml::setup
