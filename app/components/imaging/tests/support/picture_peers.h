// Test help: a small picture with known pixels, and the real programs that make fixtures from it
// or read our output back (GraphicsMagick's gm, netpbm), started without a shell.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kvml::imaging::testing {

// 37 x 23 pixels in eight colours: bands, a diagonal and a corner mark, so that a flipped,
// shifted or transposed picture never matches.
inline const QList<QRgb>& eightColours() {
    static const QList<QRgb> colours = {0xff000000, 0xffffffff, 0xffff0000, 0xff00ff00,
                                        0xff0000ff, 0xffffff00, 0xff00ffff, 0xff804020};
    return colours;
}

inline QImage testPicture(int width = 37, int height = 23) {
    QImage image(width, height, QImage::Format_RGB32);
    const auto& c = eightColours();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            QRgb p = c[2 + (x / 5 + y / 4) % 6];
            if (x == y) p = c[0];
            if (x < 3 && y < 2) p = c[1];
            image.setPixel(x, y, p);
        }
    return image;
}

// Black and white only.
inline QImage monoPicture(int width = 45, int height = 19) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, ((x * 7 + y * 3) % 11 < 5 || x == 0) ? 0xff000000 : 0xffffffff);
    if (height > 5)
        for (int x = 0; x < width; ++x) image.setPixel(x, 5, 0xffffffff);  // a white line
    return image;
}

struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program with arguments (no shell), feeding `input` and collecting its output.
inline RunResult run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) return {};
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

inline QByteArray ppmOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PPM");
    return bytes;
}

inline QByteArray pbmOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(&buffer, "PBM");
    return bytes;
}

// A netpbm program's picture output (PNM) as an image.
inline QImage fromPnm(const QByteArray& bytes) {
    QImage image;
    image.loadFromData(bytes);
    return image.convertToFormat(QImage::Format_RGB32);
}

inline void writeBytes(const std::filesystem::path& file, const QByteArray& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
}

inline QByteArray readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Writes `image` to `file` with gm convert, the format taken from the extension (FORMAT:file
// names it explicitly). The source goes in as a PPM on standard input.
inline void gmConvert(const QImage& image, const QString& target, const QStringList& options = {}) {
    const RunResult r = run("gm", QStringList{"convert", "ppm:-"} + options + QStringList{target}, ppmOf(image));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
}

// The first pixel where two pictures differ by more than `tolerance` in a channel, as text; empty
// when they agree.
inline std::string firstDifference(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size())
        return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " vs " + std::to_string(b.width()) + "x" +
               std::to_string(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "at %d,%d: %06x vs %06x", x, y, p & 0xffffff, q & 0xffffff);
                return buf;
            }
        }
    return {};
}

}  // namespace kvml::imaging::testing
