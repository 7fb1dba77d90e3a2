/*
 * Finds a 32 x 32 picture for a program, either from the icons inside an executable or from the
 * desktop's entries and icon theme. programIcon resolves a DOS path and chooses the route:
 * extractIcon when the file has icon groups, desktopIcon otherwise. Pictures from either route
 * pass through iconSized, which gives them one size and pixel format and turns an undecodable
 * picture into no value.
 */
#include "winapi/program_icon.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <string>

#include "basic/on_error.h"
#include "dos/current_dir.h"
#include "winapi/desktop_applications.h"
#include "winapi/desktop_entry.h"
#include "winapi/icon_resources.h"
#include "winapi/search_path.h"

namespace winapi {
namespace {

// The picture scaled into a transparent 32 x 32 square, keeping its proportions.
std::optional<QImage> iconSized(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.width() == kIconSize && image.height() == kIconSize) return image;
    const QImage scaled = image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage out(kIconSize, kIconSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the margins must be cleared before drawing.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // Centres the picture: one of 64 x 32 is scaled to 32 x 16 and drawn 8 rows down.
    painter.drawImage((kIconSize - scaled.width()) / 2, (kIconSize - scaled.height()) / 2, scaled);
    painter.end();
    return out;
}

std::optional<QImage> themeIcon(const std::string& name) {
    // Pixmaps need a running QGuiApplication, so without one there is no theme icon.
    if (name.empty() || QGuiApplication::instance() == nullptr) return std::nullopt;
    const QIcon icon = QIcon::fromTheme(QString::fromStdString(name));
    if (icon.isNull()) return std::nullopt;
    return iconSized(icon.pixmap(kIconSize, kIconSize).toImage());
}

// An entry's Icon: a picture file when it is an absolute path, a theme icon's name otherwise.
std::optional<QImage> entryIcon(const DesktopEntry& entry) {
    if (entry.icon.empty()) return std::nullopt;
    if (std::filesystem::path(entry.icon).is_absolute()) return iconSized(QImage(QString::fromStdString(entry.icon)));
    return themeIcon(entry.icon);
}

bool endsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

}  // namespace

std::optional<QImage> extractIcon(const std::filesystem::path& file, int index) {
    const auto ico = iconFile(file, index);
    if (!ico) return std::nullopt;
    return iconSized(QImage::fromData(QByteArray(ico->data(), static_cast<qsizetype>(ico->size())), "ICO"));
}

// Accepts a path or id of an entry, a bare program name, or a program's path. The last skips the
// entry search. If no entry yields a picture, the name itself is tried in the theme:
// "/x/viewer.desktop" falls back to "viewer".
std::optional<QImage> desktopIcon(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::optional<std::filesystem::path> file;
    std::string program{name};
    if (endsWith(name, ".desktop")) {
        file = name.find('/') != std::string_view::npos ? std::optional<std::filesystem::path>(std::filesystem::path(name))
                                                        : findDesktopFile(name);
        program = std::filesystem::path(name).stem().string();
    } else if (name.find('/') == std::string_view::npos) {
        file = findDesktopFile(std::string(name) + ".desktop");
    } else {
        program = std::filesystem::path(name).filename().string();
    }
    if (file)
        if (const auto entry = readDesktopEntry(*file))
            if (auto icon = entryIcon(*entry)) return icon;
    return themeIcon(program);
}

std::optional<QImage> programIcon(std::string_view dosPath) {
    const auto where = basic::valueOrNothing([&] { return dos::locate(dosPath); });
    if (!where || !where->exists) return std::nullopt;
    const std::filesystem::path& host = where->host;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(host, ec)) return std::nullopt;
    // Once a group is found the choice is final: if its picture cannot be decoded, the desktop is
    // not asked.
    if (iconCount(host) > 0) return extractIcon(host, 0);
    const std::string name = host.filename().string();
    if (endsWith(name, ".desktop")) return desktopIcon(host.string());
    if (isExecutableFile(host)) return desktopIcon(name);
    return std::nullopt;
}

}  // namespace winapi
