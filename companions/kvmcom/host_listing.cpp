#include "host_listing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdio>

namespace kvmcom {
namespace {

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

}  // namespace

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
        e.member.name = o.value(QLatin1String("XADFileName")).toString().toStdString();
        e.member.originalSize = number(o, "XADFileSize");
        e.member.compressedSize = o.contains(QLatin1String("XADCompressedSize")) ? number(o, "XADCompressedSize")
                                                                                 : number(o, "XADDataLength");
        const std::string when = o.value(QLatin1String("XADLastModificationDate")).toString().toStdString();
        int y = 1980, mo = 1, d = 1, h = 0, mi = 0, s = 0;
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

bool safeStoredName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string leafName(std::string_view name) {
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.remove_suffix(1);
    const std::size_t slash = name.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace kvmcom
