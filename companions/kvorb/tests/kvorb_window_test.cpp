// kvorb's own window with the real widgets and libzip: it lists, adds and extracts, and Info-ZIP
// reads what it made.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QListWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kvorb_window.h"

namespace {

TEST(KvorbWindow, ListsAddsAndExtracts) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/kvorb-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is added.
    std::ofstream(dir / "one.txt") << "first";
    std::ofstream(dir / "two words.txt") << "second";
    const QString archive = QString::fromStdString((dir / "new.zip").string());
    kvorb::KvorbWindow window(archive);
    // The archive does not exist yet; it lists as empty, and the first add creates it.
    EXPECT_EQ(window.members()->count(), 0);
    window.addFiles({QString::fromStdString((dir / "one.txt").string()), QString::fromStdString((dir / "two words.txt").string())});
    ASSERT_EQ(window.members()->count(), 2);
    EXPECT_TRUE(window.members()->item(1)->text().startsWith(QStringLiteral("two words.txt\t")));
    // Info-ZIP agrees.
    const std::string test = "unzip -tq '" + (dir / "new.zip").string() + "' > /dev/null";
    EXPECT_EQ(std::system(test.c_str()), 0);
    std::filesystem::create_directory(dir / "out");
    window.extractTo(QString::fromStdString((dir / "out").string()));
    std::ifstream in(dir / "out" / "two words.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "second");
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display the widgets need the offscreen platform. It is set before QApplication,
    // which reads the variable, and a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets can only be built while a QApplication exists.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
