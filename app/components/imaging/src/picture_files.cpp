// Reading and writing picture files by extension.
#include "imaging/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include "imaging/kit_error.h"
#include "imaging/legacy_formats.h"
#include "magick_bridge.h"

namespace kvml::imaging {
namespace {

struct Format {
    std::string_view extension;
    std::string_view magick;  // GraphicsMagick's name, empty for our own readers
    bool writable;
};

// BMP and DIB are written as Windows 3 bitmaps (BITMAPINFOHEADER), which every reader takes.
constexpr std::array<Format, 17> formats = {{
    {"bmp", "BMP3", true}, {"dib", "BMP3", true}, {"pcx", "PCX", true}, {"tga", "TGA", true},
    {"gif", "GIF", true}, {"tif", "TIFF", true}, {"tiff", "TIFF", true}, {"jpg", "JPEG", true},
    {"jpeg", "JPEG", true}, {"png", "PNG", true}, {"cut", "CUT", false}, {"mac", "MAC", false},
    {"img", "", false}, {"lbm", "", false}, {"iff", "", false}, {"msp", "", false}, {"pic", "", false},
}};

const Format* formatOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Format& f : formats)
        if (f.extension == ext) return &f;
    return nullptr;
}

// A picture file's bytes: only a plain file (a FIFO or a device in its place is refused at
// once, never waited on or read without end), and no more than a picture file may hold.
QByteArray readBytes(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw dos::BasicError(errno == ENOENT ? dos::errFileNotFound : dos::errPathFileAccess);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw dos::BasicError(dos::errPathFileAccess);
    }
    if (static_cast<unsigned long long>(st.st_size) > maxPictureFileBytes) {
        ::close(fd);
        throw KitError(kitTooBig);
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[1 << 16];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<qsizetype>(got));
        if (static_cast<unsigned long long>(bytes.size()) > maxPictureFileBytes) break;
    }
    ::close(fd);
    if (got < 0) throw dos::BasicError(dos::errDeviceIO);
    if (static_cast<unsigned long long>(bytes.size()) > maxPictureFileBytes) throw KitError(kitTooBig);
    return bytes;
}

// The palette of a CUT file: NAME.PAL beside it, the extension in any case (the first in byte
// order when several differ only in case), or nothing.
std::filesystem::path cutPalette(const std::filesystem::path& cut) {
    const QDir dir(QString::fromStdString(cut.parent_path().empty() ? std::string(".") : cut.parent_path().string()));
    const QString wanted = QString::fromStdString(cut.stem().string()) + ".pal";
    QStringList names = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0 && name.startsWith(QString::fromStdString(cut.stem().string())))
            return dir.filePath(name).toStdString();
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name).toStdString();
    return {};
}

Picture fromMagickImage(const Magick::Image& image) {
    Picture picture{detail::fromMagick(image), detail::depthOfMagick(image)};
    if (picture.isNull()) throw KitError(kitTooBig);
    return picture;
}

Picture readWithMagick(const QByteArray& bytes, std::string_view magick) {
    detail::startMagick();
    try {
        Magick::Image image;
        image.quiet(true);
        image.magick(std::string(magick));
        image.read(Magick::Blob(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (image.columns() == 0 || image.rows() == 0) throw KitError(kitUnreadable);
        if (static_cast<long long>(image.columns()) * image.rows() > maxPicturePixels) throw KitError(kitTooBig);
        return fromMagickImage(image);
    } catch (const Magick::ErrorResourceLimit&) {
        throw KitError(kitTooBig);
    } catch (const Magick::Warning&) {
        throw KitError(kitUnreadable);
    } catch (const Magick::Exception&) {
        throw KitError(kitUnreadable);
    }
}

// GraphicsMagick finds a CUT file's palette by the file's own name, so the picture and the
// palette found here are copied under fixed names into a private directory first.
Picture readCut(const std::filesystem::path& file, const QByteArray& bytes) {
    QTemporaryDir dir;
    if (!dir.isValid()) throw dos::BasicError(dos::errPathFileAccess);
    const auto put = [&](const QString& name, const QByteArray& content) {
        QFile out(dir.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) throw dos::BasicError(dos::errDiskFull);
    };
    put("picture.cut", bytes);
    const std::filesystem::path palette = cutPalette(file);
    if (!palette.empty()) put("picture.pal", readBytes(palette));
    detail::startMagick();
    try {
        Magick::Image image;
        image.quiet(true);
        image.read("CUT:" + dir.filePath("picture.cut").toStdString());
        return fromMagickImage(image);
    } catch (const Magick::ErrorResourceLimit&) {
        throw KitError(kitTooBig);
    } catch (const Magick::Exception&) {
        throw KitError(kitUnreadable);
    }
}

}  // namespace

std::string_view formatOfExtension(std::string_view extension) {
    const Format* f = formatOf(std::filesystem::path("x." + std::string(extension)));
    return f ? f->extension : std::string_view{};
}

Picture readPictureFile(const std::filesystem::path& file) try {
    const Format* format = formatOf(file);
    if (!format) throw KitError(kitUnknownFormat);
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > maxPictureFileBytes) throw KitError(kitTooBig);
    const QByteArray bytes = readBytes(file);
    const std::string_view ext = format->extension;
    if (ext == "img") return readGemImg(bytes);
    if (ext == "msp") return readMsp(bytes);
    if (ext == "pic") return readPcPaintPic(bytes);
    if (ext == "lbm" || ext == "iff") return readIlbm(bytes);
    if (ext == "cut") return readCut(file, bytes);
    return readWithMagick(bytes, format->magick);
} catch (const std::bad_alloc&) {
    throw KitError(kitTooBig);
}

void writePictureFile(const Picture& picture, const std::filesystem::path& file, int jpegQuality) {
    if (picture.isNull()) throw KitError(kitNoPicture);
    const Format* format = formatOf(file);
    if (!format || !format->writable) throw KitError(kitUnknownFormat);
    if (format->magick == "GIF" && picture.bitsPerPixel > 8) throw KitError(kitNeeds256Colours);

    Magick::Blob blob;
    try {
        Magick::Image image = detail::toMagick(picture.image);
        image.quiet(true);
        if (picture.bitsPerPixel <= 8) {
            // A picture reduced to a palette keeps its colours; quantizing without dithering
            // takes them over as they are when there are no more than the palette holds.
            image.quantizeColors(1u << std::max(1, picture.bitsPerPixel));
            image.quantizeDither(false);
            image.quantize();
            image.classType(Magick::PseudoClass);
            // Left to itself GraphicsMagick writes a two-colour Targa with one bit a pixel,
            // which Targa readers refuse; a colour-mapped one they all read.
            if (format->magick == "TGA") image.type(Magick::PaletteType);
        } else if (format->magick == "PCX" || format->magick == "TGA" || format->magick == "TIFF" || format->magick == "BMP3") {
            image.type(Magick::TrueColorType);
        }
        if (format->magick == "JPEG") image.quality(static_cast<unsigned>(std::clamp(jpegQuality, 1, 100)));
        if (format->magick == "TIFF") image.compressType(Magick::LZWCompression);
        image.magick(std::string(format->magick));
        image.write(&blob);
    } catch (const Magick::Exception&) {
        throw KitError(kitWriteFailed);
    }

    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) {
        const std::filesystem::path dir = file.parent_path();
        std::error_code ec;
        if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) throw dos::BasicError(dos::errPathNotFound);
        throw dos::BasicError(dos::errPathFileAccess);
    }
    const auto written = out.write(static_cast<const char*>(blob.data()), static_cast<qint64>(blob.length()));
    if (written != static_cast<qint64>(blob.length()) || !out.commit()) throw dos::BasicError(dos::errDiskFull);
}

}  // namespace kvml::imaging
