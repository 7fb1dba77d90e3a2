#include "startup/setting_files.h"

#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "startup/application.h"
#include "startup/start_sequence.h"
#include "startup/statements.h"

namespace kvml {
namespace {
using detail::onMainStageError;

// Opens the file for appending and closes it, which creates it when it is missing.
void touch(std::string_view name) {
    basic::resumeNext(
        [&] {
            basic::FileTable files;
            files.open(name, basic::OpenMode::Append, 1);
        },
        onMainStageError);
}

// The fields of a setting file in the current directory, created empty when missing: every field
// to the end of the file, or only the first. Nothing for an empty file.
std::vector<std::string> readFields(std::string_view name, bool all) {
    touch(name);
    std::vector<std::string> fields;
    basic::FileTable files;
    if (!basic::resumeNext([&] { files.open(name, basic::OpenMode::Input, 1); }, onMainStageError)) return fields;
    if (!all) {
        basic::resumeNext([&] { fields.push_back(files.input(1)); }, onMainStageError);
        return fields;
    }
    for (;;) {
        bool more = false;
        if (!basic::resumeNext([&] { more = !files.eof(1); }, onMainStageError) || !more) break;
        if (!basic::resumeNext([&] { fields.push_back(files.input(1)); }, onMainStageError)) break;
    }
    return fields;
}

// Sets `value` from the file's one field; an empty or unreadable file leaves it.
void readOne(std::string_view name, std::string& value) {
    auto fields = readFields(name, false);
    if (!fields.empty()) value = std::move(fields.front());
}

}  // namespace

void readSettingFiles(Application& app) {
    Settings& settings = app.settings;

    if (auto modes = readFields("kvpsetup.dat", true); !modes.empty()) settings.colourMode = modes.back();
    readOne("kvundel.dat", settings.undeleteProgram);
    readOne("kvav.dat", settings.antiVirusProgram);
    std::string showExtensions;
    readOne("showext.dat", showExtensions);
    if (showExtensions == "no") settings.showExtensions = false;
    readOne("grabbag.dat", settings.grabBagDirectory);

    deriveHomeDirectory(app);
    settings.newMenu.clear();
    for (const std::string& field : readFields("newmenu.dat", true))
        settings.newMenu.push_back(app.homeDirectory + "\\" + field);
    settings.newMenu.emplace_back("^-");
    settings.newMenu.emplace_back("^&Edit New menu items");
}

NewMenuItem newMenuItem(std::string_view entry) {
    const std::size_t caret = entry.rfind('^');
    NewMenuItem item;
    item.caption = std::string(caret == std::string_view::npos ? entry : entry.substr(caret + 1));
    item.separator = item.caption == "-";
    return item;
}

MainWindowSetup mainWindowSetup(const Settings& settings) {
    MainWindowSetup setup;
    setup.colors256Checked = settings.colourMode == "2";
    setup.bit24ColorChecked = !setup.colors256Checked;
    if (setup.colors256Checked) setup.fileNameBoxBackColor = kFileNameBoxWhite;
    setup.showExtensionsChecked = settings.showExtensions;
    for (const std::string& entry : settings.newMenu) setup.newMenu.push_back(newMenuItem(entry));
    return setup;
}

}  // namespace kvml
