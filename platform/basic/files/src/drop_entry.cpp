/*
 * Takes an entry out of a list by reading the whole file into memory, gathering the surviving
 * lines and replacing the file with them in one step. The shorter overload only supplies
 * firstField as the way to read a line's value.
 */
#include "basic/drop_entry.h"

#include <fstream>
#include <iterator>
#include <string>

#include "basic/field_reader.h"
#include "dos/current_dir.h"
#include "dos/error.h"
#include "replace_file.h"

namespace basic {
namespace {

std::string inDirectory(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path.append(name);
}

}  // namespace

std::int64_t dropEntry(std::string_view programDirectory, std::string_view listName, std::string_view entry) {
    return dropEntry(programDirectory, listName, entry, [](std::string_view line) { return firstField(line); });
}

std::int64_t dropEntry(std::string_view programDirectory, std::string_view listName, std::string_view entry,
                       const std::function<std::string(std::string_view line)>& valueOf) {
    const dos::HostName list = dos::locate(inDirectory(programDirectory, listName));
    const dos::HostName temp = dos::locate(inDirectory(programDirectory, "kvtemp.dat"));
    if (!list.parentExists) throw dos::BasicError(dos::errPathNotFound);
    if (!list.exists && !std::ofstream(list.host, std::ios::binary)) throw dos::BasicError(dos::errPathFileAccess);

    std::ifstream in(list.host, std::ios::binary);
    if (!in) throw dos::BasicError(dos::errPathFileAccess);
    const std::string old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::string kept;
    std::int64_t dropped = 0;
    // A last line without LF still counts and gains CR LF when kept: "a\nb" comes back as
    // "a\r\nb\r\n".
    for (std::size_t start = 0; start < old.size();) {
        std::size_t stop = old.find('\n', start);
        if (stop == std::string::npos) stop = old.size();
        std::string_view line(old.data() + start, stop - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = stop + 1;
        // The whole line is compared first because firstField stops at a comma: the line "Work,
        // old" yields "Work", yet must match the entry "Work, old".
        if (line == entry || valueOf(line) == entry)
            ++dropped;
        else
            kept.append(line).append("\r\n");
    }
    // kvtemp.dat is a fixed name, so one left by an earlier run must not block the replacement.
    detail::replaceFile(temp.host, detail::linkTarget(list.host), kept, false);
    return dropped;
}

}  // namespace basic
