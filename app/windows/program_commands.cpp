/*
 * Binds the window's help, task list, graph and media workshop commands to their menu names as the
 * part is built. Two of the programs started here report a failed start in a message box. Programs
 * are looked for in the application's program directory, which is read at each click and not when
 * binding.
 */
#include "windows/program_commands.h"

#include "basic/dialogs.h"
#include "basic/on_error.h"
#include "basic/program_start.h"
#include "dos/current_dir.h"
#include "dos/path_rules.h"
#include "fileops/file_ops_handoffs.h"
#include "fileops/file_ops_support.h"
#include "frame/forms.h"
#include "frame/main_frame.h"
#include "startup/application.h"
#include "ui/menu_table.h"
#include "windows/about_box.h"

namespace kvml {

ProgramCommands::ProgramCommands(MainFrame& frame) : FramePart(frame) {
    ui::MenuTable& menus = frame.menus();
    menus.bind(QStringLiteral("mnuHelpContents"), [this] { mnuHelpContents_Click(); });
    menus.bind(QStringLiteral("mnuBreakupHelp"), [] { basic::MsgBox(kBreakupHelp); });
    // Capturing the reference refers to the frame itself, not to the constructor's parameter, so
    // the handler works after the constructor has returned.
    menus.bind(QStringLiteral("mnuAbout"), [&frame] { frame.forms().showModal(AboutBox::formName); });
    menus.bind(QStringLiteral("mnuTasks"), [] { startTasks(); });
    menus.bind(QStringLiteral("mnuGraphFiles"), [this] { mnuGraph_Click(false); });
    menus.bind(QStringLiteral("mnuGraphDirectory"), [this] { mnuGraph_Click(true); });
    menus.bind(QStringLiteral("mnuMediaWorkshop"), [this] { mnuMediaWorkshop_Click(); });
    menus.bind(QStringLiteral("mnuAboutWax"), [] { basic::MsgBox(kWaxSample); });
}

void ProgramCommands::mnuHelpContents_Click() {
    basic::Shell("winhelp " + frame().app().programDirectory + "\\apex.hlp", basic::WindowStyle::Normal);
}

void ProgramCommands::mnuGraph_Click(bool directory) {
    // "$#" charts the files of the directory that follows, "$%" its subdirectories.
    const std::string here = dos::curDirOrEmpty();
    // The trailing blank ends the program's name; for C:\DOCS the arguments become "$#C:\DOCS" or
    // "$%C:\DOCS". With an empty current directory only the mark is passed.
    const std::string program = dos::joinPath(frame().app().programDirectory, "kvgraph ");
    const basic::ShellResult started =
        basic::Shell(program + (directory ? "$%" : "$#") + here, basic::WindowStyle::Normal);
    if (!started.started()) basic::MsgBox(kNoGraphProgram);
}

void ProgramCommands::mnuMediaWorkshop_Click() {
    const std::string program = dos::joinPath(frame().app().programDirectory, "kvmedia $@");
    if (!basic::Shell(program, basic::WindowStyle::Normal).started()) basic::MsgBox(kNoMediaWorkshop);
}

}  // namespace kvml
