/*
 * Converts looks to caret-separated text lines and back, and reads and writes the file that holds
 * them. On the way in, readSettings gives raw entries and parseLook splits one of them, passing
 * its numeric fields through number or whole, which throw a BasicError for text they cannot take.
 * On the way out, lookLine builds one line, savedLines merges it with the user table, and
 * writeSettings stores the result. Nothing is kept between calls, so the caller holds the table.
 */
#include "reader/reader_settings.h"

#include <charconv>
#include <cmath>

#include "basic/data_file_writer.h"
#include "basic/file_channels.h"
#include "basic/number_text.h"
#include "basic/open_channel.h"
#include "dos/error.h"

namespace kvml::reader {

namespace {

constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 13;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

double number(std::string_view field) {
    // from_chars skips no leading blanks and the whole field must be consumed, so " 255 " has to
    // become "255" first.
    const std::string_view text = trimmed(field);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also takes "inf" and "nan", which are no numbers to Basic.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw dos::BasicError(kTypeMismatch);
    return value;
}

// A number that must fit a Long, rounded as Basic rounds it; overflow otherwise.
std::int64_t whole(std::string_view field) {
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The
    // range test follows the rounding, so 2147483647.4 still fits and 2147483647.5 overflows.
    const double value = std::nearbyint(number(field));
    if (value < -2147483648.0 || value > 2147483647.0) throw dos::BasicError(kOverflow);
    return static_cast<std::int64_t>(value);
}

// A sign place before the number and a blank after it.
std::string signed_(double value) { return basic::Str(value) + " "; }

}  // namespace

UserTable readSettings(std::string_view path) {
    basic::OpenChannel channel(path, basic::OpenMode::Input);
    UserTable users;
    while (!channel.eof()) users.push_back(channel.input());
    channel.close();
    return users;
}

std::string userName(std::string_view entry) {
    const std::size_t caret = entry.find('^');
    return std::string(caret == std::string_view::npos ? entry : entry.substr(0, caret));
}

Look parseLook(std::string_view entry) {
    std::vector<std::string_view> fields;
    // Only text closed by a caret becomes a field. An entry ending in "^3^4" lacks its tenth field
    // and raises error 13, while "^3^4^" passes.
    for (std::size_t caret; (caret = entry.find('^')) != std::string_view::npos;) {
        fields.push_back(entry.substr(0, caret));
        entry.remove_prefix(caret + 1);
    }
    if (fields.size() < 10) throw dos::BasicError(kTypeMismatch);
    Look look;
    look.backColour = whole(fields[1]);
    look.foreColour = whole(fields[2]);
    look.fontName = std::string(fields[3]);
    look.fontSize = number(fields[4]);
    look.bold = number(fields[5]) != 0;
    look.left = whole(fields[6]);
    look.top = whole(fields[7]);
    look.width = whole(fields[8]);
    look.height = whole(fields[9]);
    return look;
}

bool storableName(std::string_view name) { return name.find_first_of("^\r\n") == std::string_view::npos; }

std::string lookLine(std::string_view name, const Look& look) {
    std::string line(name);
    line += "^";
    line += signed_(static_cast<double>(look.backColour)) + "^";
    line += signed_(static_cast<double>(look.foreColour)) + "^";
    line += look.fontName + "^";
    line += signed_(look.fontSize) + "^";
    // Bold is stored as -1, Basic's True; parseLook accepts any non-zero number.
    line += signed_(look.bold ? -1 : 0) + "^";
    for (const std::int64_t value : {look.left, look.top, look.width, look.height}) line += basic::ToText(value) + "^";
    return line;
}

// Skipped users close the gap: saving user 5 over a table of one entry gives two lines, and the
// new look reads back as entry 2.
std::vector<std::string> savedLines(const UserTable& users, int k, const std::string& line) {
    std::vector<std::string> lines;
    for (int user = 1; user <= kUsers; ++user) {
        if (user == k) {
            lines.push_back(line);
        } else if (static_cast<std::size_t>(user) <= users.size() && !users[user - 1].empty()) {
            lines.push_back(users[user - 1]);
        }
    }
    return lines;
}

void writeSettings(std::string_view path, const std::vector<std::string>& lines) { basic::writeDataFile(path, lines); }

}  // namespace kvml::reader
