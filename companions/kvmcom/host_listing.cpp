/*
 * Turns the text that archivers print about an archive into HostEntry records, and judges the
 * names stored there. The three column readers split the text into lines, skip to the rule that
 * opens the table, collect members up to the closing rule and accept the result only if the total
 * line counts as many. Text that stops before the closing rule gives nothing. The JSON reader
 * looks values up by key and has no count to compare. The name helpers keep no state and work on a
 * name from whichever reader produced it.
 */
#include "host_listing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace kvmcom {
namespace {

// A missing key or a value that is not a number reads as 0. The test is written as !(d >= 0) so
// that NaN fails it too, and the upper bound keeps the cast inside the range of int64, beyond
// which converting a double is undefined.
std::int64_t number(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble()) return 0;
    const double d = v.toDouble();
    if (!(d >= 0) || d > 9.0e18) return 0;
    return static_cast<std::int64_t>(d);
}

bool flag(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : v.isDouble() && v.toDouble() != 0;
}

// The lines of a listing, without their line ends.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The views point into the caller's text, which must outlive them. "a\r\nb\n" gives "a" and
    // "b": a final line end adds no empty line.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The offset lets a reader cut a name out of the raw line, so that blanks inside the name survive
// the splitting.
struct Token {
    std::string_view text;
    std::size_t at = 0;  // where it starts in its line
};

// Only the blank separates; a tab stays inside its token. No token is ever empty, which callers
// rely on when they take front() or back().
std::vector<Token> tokensOf(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        tokens.push_back({line.substr(start, i - start), start});
    }
    return tokens;
}

bool starts(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// A whole decimal number of up to 18 digits.
bool decimal(std::string_view t, std::int64_t& value) {
    // Eighteen nines still fit in an int64, so the loop below cannot overflow. Signs and
    // separators are refused like any other character.
    if (t.empty() || t.size() > 18) return false;
    value = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool twoDigits(std::string_view t, int& value) {
    if (t.size() != 2 || !std::isdigit(static_cast<unsigned char>(t[0])) ||
        !std::isdigit(static_cast<unsigned char>(t[1])))
        return false;
    value = (t[0] - '0') * 10 + (t[1] - '0');
    return true;
}

// 80 gives 1980 and 99 gives 1999, while 0 gives 2000 and 79 gives 2079.
int fullYear(int yy) { return yy >= 80 ? 1900 + yy : 2000 + yy; }

// The match is exact, case included; 0 stands for no month, and callers treat it as a line they
// cannot read.
int monthOf(std::string_view t) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (t == names[m]) return m + 1;
    return 0;
}

// The kind of a member from a Unix mode string ("drwxr-xr-x"); false when it is none.
bool unixMode(std::string_view mode, HostEntry& e) {
    // The entry is marked only after the nine permission letters have passed, so a false return
    // leaves it as it was and the caller may try another reading.
    if (mode.size() != 10) return false;
    for (std::size_t i = 1; i < 10; ++i)
        if (std::strchr("rwxsStT-", mode[i]) == nullptr) return false;
    switch (mode[0]) {
    case '-': break;
    case 'd': e.directory = true; break;
    case 'l': e.link = true; break;
    case 'c': case 'b': case 'p': case 's': e.special = true; break;
    default: return false;
    }
    return true;
}

// The member count of a total line ("  4 files ..." or " Total  4 files ..."), -1 when it is none.
std::int64_t totalCount(std::string_view line, bool total, bool files) {
    // `total` asks for the leading word "Total" and `files` for the word after the number. The -1
    // of a line that does not fit can never equal a number of entries, so the callers' comparison
    // refuses the listing without a separate test.
    const std::vector<Token> t = tokensOf(line);
    std::size_t i = 0;
    if (total) {
        if (t.empty() || t[0].text != "Total") return -1;
        i = 1;
    }
    std::int64_t count = 0;
    if (t.size() <= i || !decimal(t[i].text, count)) return -1;
    if (files && (t.size() <= i + 1 || (t[i + 1].text != "files" && t[i + 1].text != "file"))) return -1;
    return count;
}

}  // namespace

// Reads by turns: a name line opens a member and sets detailDue, and its detail line fills the
// member in and clears it. What a line may be depends on that flag.
std::optional<std::vector<HostEntry>> parseArjListing(std::string_view text) {
    const std::vector<std::string_view> lines = linesOf(text);
    std::size_t i = 0;
    std::size_t flags = std::string_view::npos;  // the column of BPMGS: G marks a garbled member
    for (; i < lines.size() && !starts(lines[i], "------------ ---------- "); ++i) {
        // The heading stands above the opening rule, so the column is known before the first
        // member. Without the heading it stays npos and no member is marked encrypted.
        if (starts(lines[i], "Rev/Host OS ")) flags = lines[i].find("BPMGS");
    }
    if (i == lines.size()) return std::nullopt;
    std::vector<HostEntry> entries;
    bool detailDue = false;
    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (starts(line, "------------ ----------")) {
            // A rule that comes while a detail line is still due may be part of a comment, so it
            // refuses the listing instead of ending it.
            if (detailDue || i + 1 >= lines.size()) return std::nullopt;
            if (totalCount(lines[i + 1], false, true) != static_cast<std::int64_t>(entries.size())) return std::nullopt;
            return entries;
        }
        std::size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        // "12) docs/a.txt" has two digits, so the name starts at index 4 and runs to the end of
        // the line, blanks included. While a detail line is due, a comment line of this form is
        // not taken for a new member.
        if (digits > 0 && line.substr(digits, 2) == ") " && !detailDue) {
            HostEntry e;
            e.member.name = std::string(line.substr(digits + 2));
            entries.push_back(std::move(e));
            detailDue = true;
            continue;
        }
        const std::vector<Token> t = tokensOf(line);
        if (!detailDue) {
            // The access and creation times that follow the detail line.
            if (!entries.empty() && t.size() == 3 && (t[0].text == "DTA" || t[0].text == "DTC")) continue;
            return std::nullopt;
        }
        // " 11 UNIX   6   6 1.000 27-01-04 01:41:35 -rw-r--r-- ---   0": the host's name may have
        // a blank in it, so the date is found first and the sizes stand before it.
        // Lines before it are the member's comment: a comment cannot end the member early, for
        // whatever follows a detail line must be a time line, the next member or the end.
        std::size_t d = 0;
        while (d < t.size() && !(t[d].text.size() == 8 && t[d].text[2] == '-' && t[d].text[5] == '-')) ++d;
        // In the line above the date is token 5: the sizes are tokens 2 and 3, the ratio 4, the
        // time 6 and the mode 7. At least one token must precede the sizes, and two must follow
        // the date. With no date d equals t.size() and the line is passed over as comment.
        if (d < 4 || d + 2 >= t.size()) continue;
        HostEntry& e = entries.back();
        int yy = 0, mo = 0, dd = 0, h = 0, mi = 0, s = 0;
        const std::string_view date = t[d].text, time = t[d + 1].text;
        // A comment line that fails here may already have changed the sizes; that does no harm,
        // because the detail line that is finally accepted sets both again.
        if (!decimal(t[d - 3].text, e.member.originalSize) || !decimal(t[d - 2].text, e.member.compressedSize) ||
            !twoDigits(date.substr(0, 2), yy) || !twoDigits(date.substr(3, 2), mo) || !twoDigits(date.substr(6, 2), dd) ||
            time.size() != 8 || !twoDigits(time.substr(0, 2), h) || !twoDigits(time.substr(3, 2), mi) ||
            !twoDigits(time.substr(6, 2), s))
            continue;
        // Seconds of 60 and 61 pass as leap seconds. An impossible date, such as month 0, leaves
        // the time unset but keeps the member.
        if (mo >= 1 && mo <= 12 && dd >= 1 && dd <= 31 && h < 24 && mi < 60 && s < 62) {
            e.member.year = fullYear(yy);
            e.member.month = mo;
            e.member.day = dd;
            e.member.hour = h;
            e.member.minute = mi;
            e.member.second = s;
        }
        // A Unix host shows the mode; a DOS host its attribute letters, where D marks a directory.
        const std::string_view attributes = t[d + 2].text;
        if (!unixMode(attributes, e) && attributes.find('D') != std::string_view::npos) e.directory = true;
        // G is the fourth letter of BPMGS, hence the offset of 3. The length test covers lines
        // that end before that column.
        if (flags != std::string_view::npos && line.size() > flags + 3 && line[flags + 3] != ' ') e.encrypted = true;
        detailDue = false;
    }
    // The lines ran out before a closing rule, so the listing was cut short and its members cannot
    // be counted.
    return std::nullopt;
}

std::optional<std::vector<HostEntry>> parseArcListing(std::string_view text) {
    const std::vector<std::string_view> lines = linesOf(text);
    std::size_t i = 0;
    while (i < lines.size() && !starts(lines[i], "============  ")) ++i;
    if (i == lines.size()) return std::nullopt;
    std::vector<HostEntry> entries;
    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (starts(line, "        ====")) {
            if (i + 1 >= lines.size() || totalCount(lines[i + 1], true, false) != static_cast<std::int64_t>(entries.size()))
                return std::nullopt;
            return entries;
        }
        // "a.txt   6  --  0%   6   4 Jan 27   1:41a  5a34": read from the right, the name is
        // what stands before the length.
        const std::vector<Token> t = tokensOf(line);
        // Nine tokens follow the name, so a member has at least ten; more than ten means that the
        // name has blanks in it. Unlike arj's listing, this one has no lines to pass over:
        // whatever does not fit refuses the whole.
        if (t.size() < 10) return std::nullopt;
        const std::size_t n = t.size();
        HostEntry e;
        std::int64_t day = 0, now = 0;
        int yy = 0;
        const int month = monthOf(t[n - 4].text);
        const std::string_view time = t[n - 2].text;
        const std::size_t colon = time.find(':');
        std::int64_t h = 0, mi = 0;
        // Counted from the end: n-9 is the length, n-6 the packed size, n-5 the day, n-4 the
        // month, n-3 the year and n-2 the time. The time needs two digits and a letter after the
        // colon, so "1:41a" with its colon at 1 is just long enough.
        if (!decimal(t[n - 9].text, e.member.originalSize) || !decimal(t[n - 6].text, now) ||
            !decimal(t[n - 5].text, day) || month == 0 || !twoDigits(t[n - 3].text, yy) ||
            colon == std::string_view::npos || time.size() < colon + 4 || !decimal(time.substr(0, colon), h) ||
            !decimal(time.substr(colon + 1, 2), mi) || (time.back() != 'a' && time.back() != 'p'))
            return std::nullopt;
        e.member.compressedSize = now;
        if (day >= 1 && day <= 31 && h >= 1 && h <= 12 && mi < 60) {
            e.member.year = fullYear(yy);
            e.member.month = month;
            e.member.day = static_cast<int>(day);
            // The remainder turns 12 into 0 before the afternoon is added: 12:05a is hour 0,
            // 12:05p is 12 and 1:41p is 13.
            e.member.hour = static_cast<int>(h % 12 + (time.back() == 'p' ? 12 : 0));
            e.member.minute = static_cast<int>(mi);
        }
        // Cutting the raw line at the length column keeps the blanks within the name; only the
        // padding after it is removed.
        std::string_view name = line.substr(0, t[n - 9].at);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        e.member.name = std::string(name);
        entries.push_back(std::move(e));
    }
    return std::nullopt;
}

std::optional<std::vector<HostEntry>> parseLhaListing(std::string_view text, int currentYear, int currentMonth) {
    const std::vector<std::string_view> lines = linesOf(text);
    std::size_t i = 0;
    while (i < lines.size() && !starts(lines[i], "---------- -----------")) ++i;
    if (i == lines.size()) return std::nullopt;
    std::vector<HostEntry> entries;
    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (starts(line, "---------- -----------")) {
            if (i + 1 >= lines.size() || totalCount(lines[i + 1], true, true) != static_cast<std::int64_t>(entries.size()))
                return std::nullopt;
            return entries;
        }
        // "[generic]   6   6 100.0% -lh0- 5a34 Jan 04  2027 a.txt", or with a mode and
        // "uid/gid" in place of "[generic]"; the name is all that follows the stamp.
        const std::vector<Token> t = tokensOf(line);
        HostEntry e;
        // k is the token of the packed size: 1 after "[generic]" or a lone mode, 2 when "uid/gid"
        // stands between.
        std::size_t k = 1;
        if (t.empty()) return std::nullopt;
        if (t[0].text.front() != '[' || t[0].text.back() != ']') {
            if (!unixMode(t[0].text, e)) return std::nullopt;
            if (t.size() > 1 && t[1].text.find('/') != std::string_view::npos) k = 2;
        }
        // From k on come packed size, original size, ratio, method, checksum, month, day, year or
        // time, and the name, so nine tokens are needed.
        if (t.size() < k + 9) return std::nullopt;
        int month = monthOf(t[k + 5].text), year = 0, h = 0, mi = 0;
        const std::string_view last = t[k + 7].text;
        std::int64_t y = 0, day = 0;
        if (!decimal(t[k].text, e.member.compressedSize) || !decimal(t[k + 1].text, e.member.originalSize) ||
            month == 0 || t[k + 6].text.size() > 2 || !decimal(t[k + 6].text, day))
            return std::nullopt;
        // A time in place of the year marks a recent member. A month later than the current one
        // must lie in the year before: in January 2027, "Dec" is 2026 and "Jan" is 2027.
        if (last.size() == 5 && last[2] == ':' && twoDigits(last.substr(0, 2), h) && twoDigits(last.substr(3, 2), mi)) {
            year = month > currentMonth ? currentYear - 1 : currentYear;
        } else if (decimal(last, y) && y >= 1970 && y <= 9999) {
            year = static_cast<int>(y);
        } else {
            return std::nullopt;
        }
        if (day >= 1 && day <= 31 && h < 24 && mi < 60) {
            e.member.year = year;
            e.member.month = month;
            e.member.day = static_cast<int>(day);
            e.member.hour = h;
            e.member.minute = mi;
        }
        // Just one blank is skipped after the stamp; further blanks belong to the name. The check
        // below matters because substr throws when it starts past the end.
        const std::size_t nameAt = t[k + 7].at + t[k + 7].text.size() + 1;
        if (nameAt > line.size()) return std::nullopt;
        std::string_view name = line.substr(nameAt);
        // Only an entry whose mode says link loses its " -> target" part; a plain file may have an
        // arrow in its name.
        if (const std::size_t arrow = name.find(" -> "); e.link && arrow != std::string_view::npos)
            name = name.substr(0, arrow);
        e.member.name = std::string(name);
        if ((!name.empty() && name.back() == '/') || t[k + 3].text == "-lhd-") e.directory = true;
        entries.push_back(std::move(e));
    }
    return std::nullopt;
}

// An empty lsarContents array is a valid listing of no members, which differs from the nothing
// returned for text that is not such a listing.
std::optional<std::vector<HostEntry>> parseLsarJson(std::string_view json) {
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonValue contents = doc.object().value(QLatin1String("lsarContents"));
    if (!contents.isArray()) return std::nullopt;
    std::vector<HostEntry> entries;
    for (const QJsonValue& value : contents.toArray()) {
        if (!value.isObject()) continue;
        const QJsonObject o = value.toObject();
        HostEntry e;
        // A missing name becomes an empty string, which safeStoredName refuses later.
        e.member.name = o.value(QLatin1String("XADFileName")).toString().toStdString();
        e.member.originalSize = number(o, "XADFileSize");
        e.member.compressedSize = o.contains(QLatin1String("XADCompressedSize")) ? number(o, "XADCompressedSize")
                                                                                 : number(o, "XADDataLength");
        const std::string when = o.value(QLatin1String("XADLastModificationDate")).toString().toStdString();
        int y = 1980, mo = 1, d = 1, h = 0, mi = 0, s = 0;
        // All six numbers must be read before any is stored; text after the seconds, such as a
        // time zone, is ignored.
        if (std::sscanf(when.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6 && mo >= 1 && mo <= 12 &&
            d >= 1 && d <= 31 && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 62) {
            e.member.year = y;
            e.member.month = mo;
            e.member.day = d;
            e.member.hour = h;
            e.member.minute = mi;
            e.member.second = s;
        }
        e.directory = flag(o, "XADIsDirectory");
        e.link = flag(o, "XADIsLink") || flag(o, "XADIsHardLink");
        e.special = flag(o, "XADIsCharacterDevice") || flag(o, "XADIsBlockDevice") || flag(o, "XADIsFIFO");
        const std::int64_t mode = number(o, "XADPosixPermissions");
        if (mode != 0) {
            // The mask keeps the file type of a POSIX mode: 33188 is octal 0100644, a regular
            // file. A type of 0 means that only permissions were given. The mode can add a mark
            // but does not clear one set by the flags above.
            const std::int64_t type = mode & 0170000;
            if (type == 0040000) e.directory = true;
            else if (type == 0120000) e.link = true;
            else if (type != 0 && type != 0100000) e.special = true;
        }
        e.encrypted = flag(o, "XADIsEncrypted");
        entries.push_back(std::move(e));
    }
    return entries;
}

// A single refused name stops the unpacking of the whole archive, so this must hold for the name
// exactly as stored.
bool safeStoredName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // Any character before the colon counts as a drive, so "1:x" is refused as well as "c:x".
    if (name.size() >= 2 && name[1] == ':') return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127) return false;
    std::size_t start = 0;
    // Both separators split the name, and only a part that is exactly ".." is refused: "a/../b"
    // and "a\.." fail, "..a" passes.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Trailing separators go first, so "docs/" gives "docs" and not an empty name; a name made only of
// separators gives an empty one.
std::string leafName(std::string_view name) {
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.remove_suffix(1);
    const std::size_t slash = name.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace kvmcom
