/*
 * Starts outside programs for the undelete, anti-virus and task commands. The first two hand their
 * configured command line and their wording to one helper, which tells an unset program from one
 * that would not start; the task program is started without looking at the result.
 */
#include "fileops/file_ops_handoffs.h"

#include <string>
#include <string_view>

#include "basic/dialogs.h"
#include "basic/program_start.h"
#include "startup/application.h"

namespace kvml {
namespace {

void startConfigured(const std::string& program, std::string_view what, std::string_view noneTitle) {
    const std::string kind(what);
    if (program.empty()) {
        basic::MsgBox("    No " + kind + " program configured. See Setup/ File Utilities", basic::kOkOnly, noneTitle);
        return;
    }
    // Shell reports a failed start through started() here, so the user can be told which kind of
    // program to check.
    if (!basic::Shell(program, basic::WindowStyle::Normal).started())
        basic::MsgBox("    No " + kind +
                      " program found in where specified. Check Setup/Check on file menu against where program should "
                      "be.");
}

}  // namespace

void startUndelete(const Application& app) { startConfigured(app.settings.undeleteProgram, "undelete", "No 'un"); }

void startAntiVirus(const Application& app) { startConfigured(app.settings.antiVirusProgram, "anti-virus", "No see AV"); }

void startTasks() { basic::Shell("taskman", basic::WindowStyle::Normal); }

}  // namespace kvml
