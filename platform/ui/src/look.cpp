/*
 * Supplies the named colours and the fonts of the user interface. The first request that needs
 * fonts registers the font files with Qt, once, and records the family names they report and the
 * files that failed. The font function then picks a family by face, size and weight, with a
 * generic family as a fallback. Qt's font database needs the application object, so it must exist
 * before the first such request.
 */
#include "ui/look.h"

#include <cmath>
#include <mutex>

#include <QFontDatabase>
#include <QHash>

namespace ui {

namespace {

struct FaceFile {
    Face face;
    unsigned style;
    const char* path;
};

// Regular, bold and italic files of each face; a style without a file is made from the nearest.
constexpr FaceFile kFaceFiles[] = {
    {Face::MsSansSerif, Regular, "/usr/share/wine/fonts/tahoma.ttf"},
    {Face::MsSansSerif, Bold, "/usr/share/wine/fonts/tahomabd.ttf"},
    {Face::MsSerif, Regular, "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
    {Face::MsSerif, Bold, "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"},
    {Face::MsSerif, Italic, "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf"},
    {Face::MsSerif, Bold | Italic, "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf"},
    {Face::System, Bold, "/usr/share/wine/fonts/system.ttf"},
};

// Large bold sans serif: the Tahoma files draw a true bold only in their 11-pixel strike.
constexpr const char* kLargeBoldFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
};
// In pixels: bold at 8.25 points is 11 pixels and stays with Tahoma, while 18 points is 24 and
// goes to the large bold family.
constexpr int kLargestTahomaBold = 11;

// The faces that Times New Roman shares with MS Serif.
Face fileFace(Face face) { return face == Face::TimesNewRoman ? Face::MsSerif : face; }

struct LoadedFonts {
    QHash<int, QString> families;  // by Face: the family name the files registered
    QString largeBold;             // the family of the large bold sans serif
    QStringList missing;
};

// Registers a font file; the family it holds, or nothing (and the file noted as missing).
QString addFile(const char* path, QStringList& missing) {
    // A negative id means the file could not be registered. A file that registers but holds no
    // family is noted as missing too.
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        missing << QString::fromLatin1(path);
        return {};
    }
    return families.front();
}

// Loads on the first call and returns the same record ever after, so a font file installed while
// the program runs is not picked up. The once flag keeps concurrent first calls from loading
// twice.
const LoadedFonts& loadedFonts() {
    static LoadedFonts fonts;
    static std::once_flag once;
    std::call_once(once, [] {
        for (const FaceFile& file : kFaceFiles) {
            const QString family = addFile(file.path, fonts.missing);
            // Files of one face share a key and the last one that loads sets the family, while a
            // file that fails leaves the earlier name in place.
            if (!family.isEmpty()) fonts.families.insert(static_cast<int>(file.face), family);
        }
        for (const char* path : kLargeBoldFiles) {
            const QString family = addFile(path, fonts.missing);
            if (!family.isEmpty()) fonts.largeBold = family;
        }
    });
    return fonts;
}

QString fallbackFamily(Face face) {
    return face == Face::MsSansSerif || face == Face::System ? QStringLiteral("Sans Serif") : QStringLiteral("Serif");
}

}  // namespace

QColor colour(Colour name) {
    switch (name) {
    case Colour::Black: return {0, 0, 0};
    case Colour::White: return {255, 255, 255};
    case Colour::LightGrey: return {192, 192, 192};
    case Colour::LighterGrey: return {224, 224, 224};
    case Colour::DarkGrey: return {128, 128, 128};
    case Colour::Red: return {255, 0, 0};
    case Colour::DarkRed: return {128, 0, 0};
    case Colour::Green: return {0, 255, 0};
    case Colour::DarkGreen: return {0, 128, 0};
    case Colour::Blue: return {0, 0, 255};
    case Colour::DarkBlue: return {0, 0, 128};
    case Colour::Yellow: return {255, 255, 0};
    case Colour::Purple: return {128, 0, 128};
    }
    // A value without a case gives an invalid QColor.
    return {};
}

// Converts at a fixed 96 dots per inch, whatever the screen reports: 8.25 points give 11 pixels
// and 24 give 32.
int fontPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont font(Face face, double points, unsigned style) {
    const LoadedFonts& fonts = loadedFonts();
    // Times New Roman has no files of its own in the table, so a lookup by the unmapped face would
    // find nothing.
    const Face source = fileFace(face);
    const int pixels = fontPixels(points);
    // The System face has only a bold file, so it is bold whatever style is asked for.
    const bool bold = (style & Bold) != 0 || source == Face::System;
    QString family = fonts.families.value(static_cast<int>(source), fallbackFamily(source));
    if (source == Face::MsSansSerif && bold && pixels > kLargestTahomaBold && !fonts.largeBold.isEmpty())
        family = fonts.largeBold;
    QFont result(family);
    // Sized in pixels, since a point size would be scaled again by the screen's resolution.
    result.setPixelSize(pixels);
    result.setBold(bold);
    result.setItalic((style & Italic) != 0);
    result.setStyleStrategy(QFont::NoAntialias);
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

QFont formFont() { return font(Face::MsSansSerif, 8.25, Bold); }

// Lists the expected files without loading them, whereas missingFontFiles triggers the load to
// find out.
QStringList fontFiles() {
    QStringList files;
    for (const FaceFile& file : kFaceFiles) files << QString::fromLatin1(file.path);
    for (const char* path : kLargeBoldFiles) files << QString::fromLatin1(path);
    return files;
}

QStringList missingFontFiles() { return loadedFonts().missing; }

}  // namespace ui
