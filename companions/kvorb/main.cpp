// kvorb: the interactive ZIP program. KVML starts it three ways:
//   kvorb ?DIR     make a new ZIP archive in DIR
//   kvorb 2DIR     unpack archives in DIR
//   kvorb ARCHIVE  open an archive
// It hands the archive (or the directory) to the desktop's archive manager; where none is
// installed it opens a small window of its own that lists a ZIP archive, adds files to it and
// extracts its members. DIR and ARCHIVE are DOS paths (through the drive map) or host paths.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

#include "dos/current_dir.h"
#include "kvorb_window.h"

namespace {

std::filesystem::path host(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return dos::toHost(path);
}

// The desktop's archive manager and its arguments for an archive or a directory; empty when none
// is installed (KVORB_MANAGER=none forces our own window).
std::vector<std::string> manager(const std::filesystem::path& target, bool newArchive) {
    const char* forced = std::getenv("KVORB_MANAGER");
    if (forced != nullptr && std::strcmp(forced, "none") == 0) return {};
    struct Candidate {
        const char* program;
        const char* newArgument;  // how it is asked to make a new archive in a directory
    };
    const Candidate candidates[] = {{"file-roller", "--default-dir="}, {"engrampa", "--default-dir="},
                                    {"ark", nullptr}, {"xarchiver", nullptr}};
    for (const Candidate& c : candidates) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(c.program));
        if (found.isEmpty()) continue;
        if (newArchive && c.newArgument != nullptr)
            return {found.toStdString(), std::string(c.newArgument) + target.string(), "--add"};
        return {found.toStdString(), target.string()};
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::puts(
            "usage: kvorb ?DIR | 2DIR | ARCHIVE\n"
            "\n"
            "?DIR makes a new ZIP archive in DIR, 2DIR unpacks archives in DIR, ARCHIVE opens one.\n"
            "The desktop's archive manager does the work; without one, kvorb's own window lists,\n"
            "adds and extracts (KVORB_MANAGER=none always uses it).");
        return argc < 2 ? 2 : 0;
    }
    std::string argument = argv[1];
    for (int i = 2; i < argc; ++i) argument += std::string(" ") + argv[i];  // a path with blanks
    const bool newArchive = argument.front() == '?';
    // "2" followed by a directory, DOS ("2C:\DOCS") or host ("2/home/me").
    const bool unpack = argument.size() > 1 && argument[0] == '2' &&
                        (argument[1] == '/' || (argument.size() > 2 && argument[2] == ':'));
    std::filesystem::path target;
    try {
        target = host(newArchive || unpack ? argument.substr(1) : argument);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvorb: %s\n", error.what());
        return 1;
    }
    if (const std::vector<std::string> command = manager(target, newArchive); !command.empty()) {
        std::vector<char*> args;
        for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::fprintf(stderr, "kvorb: cannot start %s\n", command[0].c_str());
    }
    QApplication app(argc, argv);
    QString archive = QString::fromStdString(target.string());
    if (newArchive || unpack || std::filesystem::is_directory(target)) {
        archive = newArchive ? QFileDialog::getSaveFileName(nullptr, QStringLiteral("New ZIP file"), archive,
                                                            QStringLiteral("ZIP files (*.zip)"))
                             : QFileDialog::getOpenFileName(nullptr, QStringLiteral("ZIP file to unpack"), archive,
                                                            QStringLiteral("ZIP files (*.zip)"));
        if (archive.isEmpty()) return 0;
    }
    kvorb::KvorbWindow window(archive);
    window.show();
    return app.exec();
}
