// Hand-offs to other programs from the File and Tasks menus.
#pragma once

namespace kvml {

class Application;

// File / "&Undelete" (F11) and File / "Anti-&Virus" (F12): the configured program (Setup / File
// Utility Setup) is started in a normal window. None configured: "    No undelete program
// configured. See Setup/ File Utilities" titled "No 'un" (respectively "    No anti-virus program
// configured. See Setup/ File Utilities" titled "No see AV"). A program that cannot be started:
// "    No undelete program found in where specified. Check Setup/Check on file menu against where
// program should be." (respectively anti-virus), without a title.
void startUndelete(const Application& app);
void startAntiVirus(const Application& app);

// "&Tasks": starts "taskman".
void startTasks();

}  // namespace kvml
