/*
 * Writes small PE and NE programs, desktop entries and an icon theme into temporary directories
 * and checks which picture the icon functions return for them. Every picture is a square of one
 * colour, so the colour of its centre pixel tells which image was chosen, even after scaling. The
 * fixture prepares two icon groups for the program writers and points the XDG data directories at
 * its own tree, which keeps the desktop entries of the machine out of the results.
 */
#include "winapi/program_icon.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QIcon>
#include <QStringList>

#include <filesystem>
#include <string>

#include "program_file_writer.h"
#include "scoped_env.h"
#include "temp_drives.h"
#include "winapi/icon_resources.h"

namespace {

namespace fs = std::filesystem;
using winapi::testing::IconGroup;
using winapi::testing::IconImage;

QImage square(int size, QColor colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// An image as an icon file holds it, made by Qt's own icon writer.
IconImage iconImage(int size, QColor colour, int declaredBits = 32) {
    // declaredBits goes only into the returned record, not into the picture. An image can so be
    // listed as shallow while its data is written like the others.
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(square(size, colour).save(&buffer, "ICO"));
    // One image: a 6-byte header and one 16-byte entry come before it.
    return {size, size, declaredBits, std::string(ico.constData() + 22, static_cast<std::size_t>(ico.size() - 22))};
}

QColor centre(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

class ProgramIconTest : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        // The first icon offers a small image, a shallow 32 x 32 and a deep 32 x 32 one; the
        // second only a large image.
        groups = {IconGroup{iconImage(16, Qt::green), iconImage(32, Qt::yellow, 8), iconImage(32, Qt::red)},
                  IconGroup{iconImage(48, Qt::blue)}};
        // Both variables name the same directory, under which the desktop test later creates its
        // applications folder.
        env.set("XDG_DATA_HOME", (root / "data").string());
        env.set("XDG_DATA_DIRS", (root / "data").string());
    }
    std::vector<IconGroup> groups;
    // Puts the changed variables back when the fixture is destroyed after each test.
    winapi::testing::ScopedEnv env;
};

TEST_F(ProgramIconTest, IconsOfSixteenAndThirtyTwoBitPrograms) {
    winapi::testing::writePeProgram(c / "PE.EXE", groups);
    winapi::testing::writeNeProgram(c / "NE.EXE", groups);
    for (const char* name : {"PE.EXE", "NE.EXE"}) {
        SCOPED_TRACE(name);
        const fs::path file = c / name;
        // Icons are counted by group, not by image: the two groups hold four images together.
        EXPECT_EQ(winapi::iconCount(file), 2);
        const auto first = winapi::extractIcon(file, 0);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->size(), QSize(32, 32));
        // Red is the 32 x 32 image declared with 32 bits. Green would mean that the 16 x 16 one
        // was scaled up, yellow that the 8-bit one was preferred.
        EXPECT_EQ(centre(*first), QColor(Qt::red));
        const auto second = winapi::extractIcon(file, 1);
        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(second->size(), QSize(32, 32));  // scaled down from 48
        EXPECT_EQ(centre(*second), QColor(Qt::blue));
        EXPECT_FALSE(winapi::extractIcon(file, 2).has_value());
        EXPECT_FALSE(winapi::extractIcon(file, -1).has_value());
    }
    // The lower-case DOS path has to find NE.EXE, and without an index the first icon is given.
    const auto viaDos = winapi::programIcon("C:\\ne.exe");
    ASSERT_TRUE(viaDos.has_value());
    EXPECT_EQ(centre(*viaDos), QColor(Qt::red));
}

TEST_F(ProgramIconTest, DamagedProgramsGiveNoIconAndNoCrash) {
    winapi::testing::writePeProgram(c / "whole.exe", groups);
    winapi::testing::writeNeProgram(c / "whole16.exe", groups);
    for (const char* name : {"whole.exe", "whole16.exe"}) {
        const std::string bytes = readFile(c / name);
        // Every cut through the headers and tables, and a few through the pictures.
        for (std::size_t cut = 0; cut < bytes.size(); cut += cut < 0x400 ? 3 : 211) {
            // The lengths run 0, 3, 6 and so on to 1023 and 1026, then grow by 211, so the headers
            // are cut far more finely than the pictures.
            writeFile(c / "cut.exe", bytes.substr(0, cut));
            const int count = winapi::iconCount(c / "cut.exe");
            // A cut file may still list its icons although their pictures are gone, so any count
            // up to the original 2 is accepted.
            EXPECT_LE(count, 2);
            for (int i = 0; i < count; ++i) {
                // An icon may be missing, but one that is returned must have the full size.
                if (const auto icon = winapi::extractIcon(c / "cut.exe", i)) {
                    EXPECT_EQ(icon->size(), QSize(32, 32));
                }
            }
        }
    }
    // Starts with the right two letters but ends after 24 bytes, before offset 0x3C where the
    // position of the real header would stand.
    writeFile(c / "text.exe", "MZ this is not a program");
    EXPECT_EQ(winapi::iconCount(c / "text.exe"), 0);
    // A well-formed program whose resource tables are there but list no icons.
    winapi::testing::writePeProgram(c / "bare.exe", {});
    EXPECT_EQ(winapi::iconCount(c / "bare.exe"), 0);
    EXPECT_FALSE(winapi::programIcon("C:\\bare.exe").has_value());
}

TEST_F(ProgramIconTest, PlainFilesAndMissingNamesHaveNoIcon) {
    writeFile(c / "notes.txt", "just text");
    writeFile(c / "fake.exe", "not a program either");
    fs::create_directories(c / "DIR.EXE");
    for (const char* path : {"C:\\notes.txt", "C:\\fake.exe", "C:\\DIR.EXE", "C:\\missing.exe", "Q:\\x.exe", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(winapi::programIcon(path).has_value());
    }
}

TEST_F(ProgramIconTest, DesktopIconsFromEntriesAndTheTheme) {
    // A theme with one icon, and a desktop entry whose Icon is a picture file.
    const fs::path theme = root / "icons" / "kvmltest";
    fs::create_directories(theme / "32x32/apps");
    // Qt searches only the directories that the index lists, so the folder made above must be
    // named here with its size.
    writeFile(theme / "index.theme", "[Icon Theme]\nName=kvmltest\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
    ASSERT_TRUE(square(32, Qt::magenta).save(QString::fromStdString((theme / "32x32/apps/kvmlprobe.png").string())));
    // Search paths and theme name are global to the process; they are kept here and put back at
    // the end for the tests that follow.
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QString savedTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString((root / "icons").string())});
    QIcon::setThemeName("kvmltest");

    fs::create_directories(root / "data/applications");
    // At 64 x 64 the picture is twice the size that check expects, so it must come back scaled
    // down.
    ASSERT_TRUE(square(64, Qt::cyan).save(QString::fromStdString((root / "pic.png").string())));
    writeFile(root / "data/applications/probe-app.desktop",
              "[Desktop Entry]\nType=Application\nExec=probe\nIcon=" + (root / "pic.png").string() + "\n");
    // Here Icon is a bare name, not a path, and has to be looked up in the theme.
    writeFile(root / "data/applications/themed.desktop", "[Desktop Entry]\nType=Application\nExec=x\nIcon=kvmlprobe\n");

    const auto check = [](std::string_view name, QColor colour) {
        SCOPED_TRACE(std::string(name));
        const auto icon = winapi::desktopIcon(name);
        // A failed ASSERT leaves only this lambda, so the remaining checks still run.
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(icon->size(), QSize(32, 32));
        EXPECT_EQ(centre(*icon), colour);
    };
    check("kvmlprobe", Qt::magenta);  // a program name with a theme icon
    check("probe-app", Qt::cyan);     // an entry id
    check("themed.desktop", Qt::magenta);
    check((root / "data/applications/probe-app.desktop").string(), Qt::cyan);
    EXPECT_FALSE(winapi::desktopIcon("no-such-program-kvml").has_value());

    // A host program in a drive: its desktop icon by name; the same name as a plain file: none.
    writeFile(c / "kvmlprobe", "#!/bin/sh\n");
    // The theme has an icon of this name, but the file is not executable yet and so does not count
    // as a program.
    EXPECT_FALSE(winapi::programIcon("C:\\kvmlprobe").has_value());
    fs::permissions(c / "kvmlprobe", fs::perms::owner_all);
    // Only the permissions have changed since the last call. The upper-case path must still lead
    // to the theme icon with the lower-case name.
    const auto hostProgram = winapi::programIcon("C:\\KVMLPROBE");
    ASSERT_TRUE(hostProgram.has_value());
    EXPECT_EQ(centre(*hostProgram), QColor(Qt::magenta));

    QIcon::setThemeName(savedTheme);
    QIcon::setThemeSearchPaths(savedPaths);
}

}  // namespace
