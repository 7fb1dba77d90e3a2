// The archive tools' commands in the main window: button 2's viewer, the opening of ARC, ARJ, LHA
// and ZOO archives into the extracted-files panel, the decompress question of button 6, the zip
// view's buttons, the member buttons with their removal question, the ZIP menu, and the prompt
// dialog's password unpack and list compression. The pages they show are ArchivePages.
#pragma once

#include <string>
#include <vector>

#include "archive/archive_commands.h"
#include "archive/listing_parser.h"
#include "frame/frame_part.h"

class QListWidget;
class QWidget;

namespace ui {
class Label;
class SSCommand;
}  // namespace ui

namespace kvml {

class ArchivePages;
class BrowserHost;
class PromptWindow;
struct OpenRequest;

class ArchiveTools : public FramePart {
public:
    explicit ArchiveTools(MainFrame& frame);
    ~ArchiveTools() override;

    void beforeStart() override;

    // Button 2, and the open routine's Archive kind.
    void viewItems();
    void openArchive(const OpenRequest& request);
    // Button 6 and ZIP / "&Decompress zip or *.x file"; the question's buttons.
    void decompress();
    void thisOne();
    void newOne();
    void grabBag();
    // The zip view's buttons.
    void selectAll();
    void deselectAll();
    void uncompress();
    void closeViewer();
    // The member buttons (1 to 5), the removal question and the member open routine.
    void memberButton(int index);
    void removeYes();
    void removeNo();
    void openMember();
    // ZIP / "Make new ZIP file".
    void makeNewZip();
    // The prompt dialog's OK for "Unscramble ...", "Compress list files" and "Password for ...".
    void passwordUnpack(const std::string& password);
    bool compressStep(std::string& name);  // true: ask for a password
    void compressWithoutPassword(const std::string& name);
    void compressWithPassword(const std::string& name, const std::string& password);

    archive::PasswordSwitch passwordSwitch() const;
    const std::string& currentArchive() const { return currentArchive_; }

private:
    std::string programDirectory() const;
    // Writes kvmcom.dat in the program directory and starts `program` there; waits, with the
    // hourglass, for it to finish once the user has closed `ready`.
    void runKvmcom(const std::vector<std::string>& record, const std::string& program, const std::string& ready,
                   const std::string& title);
    std::vector<std::string> takeListing(const std::string& directory, archive::ListingUse use);
    void showPanel(QWidget* page, bool zipView);
    void closePanel(QWidget* page);
    void showMemberSizes(std::int64_t archiveSize, std::int64_t membersSize);
    void unpackPlan(const archive::UnpackPlan& plan, const std::string& file, const std::string& target);
    void openUnscramble(const std::string& archive);
    void setArchive(const std::string& file);
    // The archives read through libarchive (archive_tools_libarchive.cpp): listed in the zip view,
    // chosen members unpacked into the current directory, the whole archive unpacked into `target`.
    void viewLibarchive(const std::string& file);
    void uncompressLibarchive(const std::vector<std::string>& chosenRows);
    void unpackLibarchiveInto(const std::string& file, const std::string& target);

    ArchivePages& pages_;
    BrowserHost& browser_;
    PromptWindow& prompts_;
    QWidget* picGrabBag = nullptr;
    ui::Label* lblGrabBagMessage = nullptr;
    ui::Label* lblPassword = nullptr;
    ui::SSCommand* cmdUncompress = nullptr;

    std::string currentArchive_;    // the archive the panels belong to
    std::string extension_;         // its three-letter extension, lower case
    std::string extractionDir_;     // where its members were unpacked
    std::string archivePassword_;   // kept for the freshen command; never shown
    std::string removalMode_;       // "remove" or "delete"
    std::string questionText_;      // the decompress question's text
};

}  // namespace kvml
