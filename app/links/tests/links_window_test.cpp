// Favourites, hyperlinks and the search window in the real main window, on scratch drives.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "frm_opensave_fixture.h"
#include "links/links_part.h"
#include "prompt/prompt_actions.h"
#include "search/win_seek.h"
#include "ui/common_look.h"
#include "ui/entry_drag.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/picture_button.h"
#include "ui/ss_command.h"
#include "ui/ss_frame.h"

namespace kvml::testing {
namespace {

using Lines = std::vector<std::string>;

// Drives the real widgets of the main window with Qt events, then reads the outcome in three
// places: the rows of List5, the files on the scratch drives and the boxes recorded by script.
// Answers are queued in script before the event that opens a box, because the box runs while that
// event is still being handled. Tests browse a directory first, since a bare name dropped on a
// button or the icon is joined to the current DOS directory.
class LinksWindowTest : public MainWindowTest {
protected:
    LinksPart& links() const { return *window->part<LinksPart>(); }

    // Browses a directory with every file shown.
    void browse(const std::string& directory) {
        // Lets work queued by the previous step finish before the directory changes under it.
        QApplication::processEvents();
        browserPart().model().setPattern("*.*");
        browserPart().setDirectoryListPath(directory);
    }

    // Gives the texts as displayed, tabs and markers included, such as "\t\\GAMES" for a directory
    // or "   <>\tDocs" for a link. What a row carries in a drag can differ from this text.
    Lines rows() const {
        Lines result;
        for (int i = 0; i < browserPart().List5->count(); ++i) result.push_back(browserPart().List5->item(i)->text().toStdString());
        return result;
    }

    // Takes the first row whose whole text matches. A failed ASSERT leaves only this helper, so
    // the calling test goes on with whatever row was selected before.
    void pressRow(const std::string& text) {
        QListWidget* list = browserPart().List5;
        const Lines shown = rows();
        const auto found = std::find(shown.begin(), shown.end(), text);
        ASSERT_NE(found, shown.end()) << text;
        // rows() lists the items from 0 upwards, so the offset of the match is its row number;
        // visualItemRect answers in viewport coordinates, which is why the click goes to the
        // viewport.
        const QPoint at = list->visualItemRect(list->item(static_cast<int>(found - shown.begin()))).center();
        click(list->viewport(), at);
    }

    // Plays a drop by sending the enter and drop events straight to the widget, with no running
    // QDrag and no mouse button pressed. LinksPart's dragging_ is therefore left as the test set
    // it, and a test of the icon's drag has to press the icon itself.
    static void dropEntry(QWidget* target, const QString& entry) {
        QWidget* receiver = target;
        // A scroll area such as List5 gets its drag events through its viewport; other widgets
        // receive them directly.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) receiver = area->viewport();
        std::unique_ptr<QMimeData> data(ui::entryMimeData({entry}));
        const QPoint at = receiver->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        // Qt offers a drop only to a widget that accepted the enter event. Events sent by hand
        // skip that rule, so it is checked here.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &dropped);
        // A drop on the file list is carried out from the event loop, so without this the test
        // would look before the link is made.
        QApplication::processEvents();
    }

    std::string statusLine() const { return find<ui::Label>("Label58")->caption().toStdString(); }
    // The record runs through the whole test and is not emptied between steps, so the expected
    // sizes count upwards.
    std::vector<basic::ShownMessageBox> boxes() const { return script.messageBoxes(); }
};

TEST_F(LinksWindowTest, FavouritesAreSavedShownAndForgottenByTheBrokenHeart) {
    std::filesystem::create_directories(c / "TOOLS" / "GAMES");
    browse("C:\\TOOLS");
    // Reaches LinksPart::addFavourite through button 14. The entry does not begin with "/", so it
    // is taken as it is, joined to the current directory C:\TOOLS and stored with a star as a
    // directory: C:\TOOLS\GAMES*.
    dropEntry(&browserPart().Image1[14], QStringLiteral("\\GAMES"));
    EXPECT_EQ(statusLine(), " Location of file saved");
    // An equal favourite is appended again, not merged, which gives the broken heart two lines to
    // take out at once.
    dropEntry(&browserPart().Image1[14], QStringLiteral("\\GAMES"));
    EXPECT_EQ(readFile(program / "filefav.dat"), "C:\\TOOLS\\GAMES*\r\nC:\\TOOLS\\GAMES*\r\n");

    ASSERT_FALSE(links().picBrokenHeart->isVisible());
    // Runs the action bound to button 14, showFavourites, which shows the heart and fills the
    // list.
    browserPart().Image1_MouseUp(14);
    EXPECT_EQ(rows(), (Lines{" --< Close FAV window >--", "C:\\TOOLS\\GAMES*", "C:\\TOOLS\\GAMES*"}));
    EXPECT_TRUE(links().picBrokenHeart->isVisible());
    EXPECT_FALSE(browserPart().picIcons[0].isVisible());

    // One drop removes both equal lines from the file and both rows from the list. The rows are
    // deleted from the last one up, so no removal shifts a row still to be checked, and row 0,
    // which closes the view, is left out of the loop.
    dropEntry(links().picBrokenHeart, QStringLiteral("C:\\TOOLS\\GAMES*"));
    EXPECT_EQ(rows(), (Lines{" --< Close FAV window >--"}));
    EXPECT_EQ(statusLine(), " Favorite file forgotten");
    EXPECT_EQ(readFile(program / "filefav.dat"), "");
    EXPECT_FALSE(std::filesystem::exists(program / "kvtemp.dat"));

    click(links().picBrokenHeart, middle(links().picBrokenHeart));
    EXPECT_FALSE(links().picBrokenHeart->isVisible());
    // The favourites view did not change the current directory, so the refresh after the click
    // lists C:\TOOLS again.
    EXPECT_EQ(rows(), (Lines{"\t\\GAMES"}));
}

TEST_F(LinksWindowTest, HomeButtonAndIconMakeLinksThatOpenAndRename) {
    writeFile(c / "DOCS" / "readme.txt", "text");
    writeFile(c / "DOCS" / "old.hyp", "c:\\x^X\r\n");
    std::filesystem::create_directories(c / "LINKS");
    browse("C:\\DOCS");

    // Button 15: a link in the home directory; a link to a link is refused.
    script.AnswerInput("Read me");
    dropEntry(&browserPart().Image1[15], QStringLiteral("readme.txt"));
    // The link takes its file name from the entry's base name and lies in the home directory,
    // C:\KVPROG here. Only the directory part of the target is lowered, C:\DOCS to c:\docs.
    EXPECT_EQ(readFile(c / "KVPROG" / "readme.hyp"), "c:\\docs\\readme.txt^Read me\r\n");
    script.Answer(basic::Button::Ok);
    // The refusal comes before the screen name is asked for, so a message box answer is enough and
    // no input is queued.
    dropEntry(&browserPart().Image1[15], QStringLiteral("old.hyp"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "   You can't make a hyperlink to go to another hyperlink.");

    // The icon remembers a target, shows it on a double click and carries it to C:\LINKS.
    script.Answer(basic::Button::Ok);
    // No such file exists in C:\DOCS: the refusal goes by the name alone. The home button does not
    // refuse this kind of file, only the icon does.
    dropEntry(browserPart().Image2, QStringLiteral("Notes.TXX"));
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text.substr(0, 60), "   You can't make a hyperlink to go to a Single compressed f");
    // The full path is worked out at the moment of the drop, so the target stays the same when the
    // browser moves to another directory.
    dropEntry(browserPart().Image2, QStringLiteral("readme.txt"));
    EXPECT_EQ(links().iconTarget(), "C:\\DOCS\\readme.txt");
    script.Answer(basic::Button::Ok);
    send(browserPart().Image2, QEvent::MouseButtonDblClick, middle(browserPart().Image2), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[2].text, "C:\\DOCS\\readme.txt");
    EXPECT_EQ(boxes()[2].title, "KV Marlin");

    browse("C:\\LINKS");
    // Without the icon pressed a drop on the file list makes nothing.
    dropEntry(browserPart().List5, QStringLiteral("readme.txt"));
    // The icon already holds a target here, so it is dragging_ being false that makes
    // List5_DragDrop return at once.
    EXPECT_FALSE(std::filesystem::exists(c / "LINKS" / "readme.hyp"));
    // Sets dragging_ through the icon's mouse down. No mouse move is sent, so dragIcon does not
    // start a real drag, which would block the test; the drop below takes its place.
    press(browserPart().Image2, middle(browserPart().Image2));
    EXPECT_TRUE(links().iconDragging());
    script.AnswerInput("Docs, today");
    // The dropped text is not used: List5_DragDrop links to the target the icon remembers.
    dropEntry(browserPart().List5, QStringLiteral("C:\\DOCS\\readme.txt"));
    // No release of the mouse was sent; List5_DragDrop cleared the mark itself once the link was
    // written.
    EXPECT_FALSE(links().iconDragging());
    const auto asked = script.inputBoxes();
    EXPECT_EQ(asked.back().prompt, "Screen name for hyperlink to readme.txt");
    EXPECT_EQ(asked.back().title, "What do you want to call it?");
    EXPECT_EQ(asked.back().defaultText, "readme");
    EXPECT_EQ(readFile(c / "LINKS" / "readme.hyp"), "c:\\docs\\readme.txt^Docs, today\r\n");
    // The list shows it by its screen name, read up to the comma.
    EXPECT_EQ(rows(), (Lines{"   <>\tDocs"}));

    // Opened, it opens its target: a text with no program for it configured.
    pressRow("   <>\tDocs");
    script.Answer(basic::Button::Ok);
    browserPart().Image1_MouseUp(1);
    ASSERT_EQ(boxes().size(), 4u);
    EXPECT_EQ(boxes()[3].text, "There is no word processor configured.");

    // "Hyperlink Rename" rewrites the text after the caret of the selected link.
    browse("C:\\LINKS");
    // The rename action works on the browser's selected entry, so the row has to be pressed first.
    pressRow("   <>\tDocs");
    // LinksPart::beforeStart registered this action. Calling it directly tests it without opening
    // a prompt.
    const PromptAction* rename = app.promptActions.find("Hyperlink Rename");
    ASSERT_NE(rename, nullptr);
    PromptFields fields;
    fields.title = "Hyperlink Rename";
    fields.input = "My docs";
    EXPECT_EQ((*rename)(app, fields), AfterAction::CloseDown);
    // Everything up to the caret is kept, and so is the file name readme.hyp; only the screen name
    // changes.
    EXPECT_EQ(readFile(c / "LINKS" / "readme.hyp"), "c:\\docs\\readme.txt^My docs\r\n");
}

// A link line ends its target at the first "^" and at the line's end: no link is made to a name
// holding either, by the home button or the icon, and our message says why.
TEST_F(LinksWindowTest, NoLinkIsMadeToANameThatALinkCannotHold) {
    const std::string names[] = {"x^y.txt", "new\nline.txt"};
    for (const std::string& name : names) writeFile(c / "DOCS" / name, "text");
    writeFile(c / "DOCS" / "readme.txt", "text");
    std::filesystem::create_directories(c / "LINKS");
    browse("C:\\DOCS");
    // Gives the icon a good target first, so that the check in the loop can show that a refused
    // drop leaves it alone.
    dropEntry(browserPart().Image2, QStringLiteral("readme.txt"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string shown =
            "   No hyperlink is made to C:\\DOCS\\" + name + ": a hyperlink cannot hold a name with a ^ or a line break in it.";
        // Each refused drop opens a box of its own and needs its own answer: two names dropped on
        // two places make the four boxes counted below.
        script.Answer(basic::Button::Ok);
        dropEntry(&browserPart().Image1[15], QString::fromStdString(name));
        EXPECT_EQ(boxes().back().text, shown);
        script.Answer(basic::Button::Ok);
        dropEntry(browserPart().Image2, QString::fromStdString(name));
        EXPECT_EQ(boxes().back().text, shown);
        EXPECT_EQ(links().iconTarget(), "C:\\DOCS\\readme.txt");  // the icon keeps what it had
    }
    EXPECT_EQ(boxes().size(), 4u);
    // storableInLink is asked before the screen name, so a refused name never gets as far as an
    // input box.
    EXPECT_TRUE(script.inputBoxes().empty());
    // C:\KVPROG is where button 15 would have written its links.
    for (const auto& entry : std::filesystem::directory_iterator(c / "KVPROG"))
        EXPECT_NE(entry.path().extension(), ".hyp") << entry.path();
}

TEST_F(LinksWindowTest, DirectoryLinkFromTheIconIsNamedWithAZeroAndEntersTheDirectory) {
    std::filesystem::create_directories(c / "TOOLS" / "games");
    std::filesystem::create_directories(c / "LINKS");
    browse("C:\\TOOLS");
    // A directory entry becomes a target with a backslash at its end, C:\TOOLS\games\, which tells
    // it from a file in the steps that follow.
    dropEntry(browserPart().Image2, QStringLiteral("\\games"));
    browse("C:\\LINKS");
    // The icon dragged and let go on itself brings its own target back: it keeps it as it is.
    links().Image2_DragDrop(links().iconTarget(), browserPart().Image2);
    // With the icon itself as the source, Image2_DragDrop returns before it touches the picture or
    // the target.
    EXPECT_EQ(links().iconTarget(), "C:\\TOOLS\\games\\");
    press(browserPart().Image2, middle(browserPart().Image2));
    script.AnswerInput("Games");
    dropEntry(browserPart().List5, QStringLiteral("C:\\TOOLS\\games\\"));
    // For a directory the question keeps the closing backslash in the suggested name; the home
    // button suggests the bare name instead.
    EXPECT_EQ(script.inputBoxes().back().defaultText, "games\\");
    // The icon names a directory's link with a zero in front, so games gives 0game.hyp, while a
    // home button link to \Games is Games.hyp.
    EXPECT_EQ(readFile(c / "LINKS" / "0game.hyp"), "c:\\tools\\games\\^Games\r\n");

    pressRow("   <>\tGames");
    browserPart().Image1_MouseUp(1);
    // Opening a link whose target ends in a backslash moves the browser there instead of starting
    // a program.
    EXPECT_EQ(browserPart().directoryListPath(), "C:\\TOOLS\\games");
}

// The rows of the favourites and last-loaded views are full paths: dropped on the favourites
// button, the home button or the hyperlink icon they stand for that path, not for a name in the
// directory the browser happens to show.
TEST_F(LinksWindowTest, RowsOfTheViewsDroppedOnTheButtonsAndTheIconKeepTheirPaths) {
    writeFile(c / "DOCS" / "Plan.txt", "text");
    std::filesystem::create_directories(c / "DOCS" / "GAMES");
    std::filesystem::create_directories(c / "LINKS");
    writeFile(program / "filefav.dat", "C:\\DOCS\\GAMES*\r\n");
    writeFile(program / "lastload.dat", "C:\\DOCS\\Plan.txt\r\n");
    browse("C:\\LINKS");

    // The view replaces only the rows; the current directory stays C:\LINKS, so a path wrongly
    // joined to it would show up in the checks below.
    links().showFavourites();
    dropEntry(&browserPart().Image1[14], QStringLiteral("C:\\DOCS\\GAMES*"));
    // The row is stored as it stands, star included, with nothing of C:\LINKS in front.
    EXPECT_EQ(readFile(program / "filefav.dat"), "C:\\DOCS\\GAMES*\r\nC:\\DOCS\\GAMES*\r\n");
    script.AnswerInput("Games");
    dropEntry(&browserPart().Image1[15], QStringLiteral("C:\\DOCS\\GAMES*"));
    EXPECT_EQ(script.inputBoxes().back().defaultText, "GAMES");
    // The star is turned into a closing backslash, and only the directory is lowered:
    // C:\DOCS\GAMES* becomes c:\docs\GAMES\.
    EXPECT_EQ(readFile(c / "KVPROG" / "GAMES.hyp"), "c:\\docs\\GAMES\\^Games\r\n");
    dropEntry(browserPart().Image2, QStringLiteral("C:\\DOCS\\GAMES*"));
    EXPECT_EQ(links().iconTarget(), "C:\\DOCS\\GAMES\\");

    // The last-loaded view's rows show names; what they carry is the full path.
    browserPart().Image1_MouseUp(13);
    ASSERT_EQ(rows(), (Lines{" --< Close Open window >--", "Plan.txt"}));
    dropEntry(&browserPart().Image1[14], QStringLiteral("C:\\DOCS\\Plan.txt"));
    EXPECT_EQ(readFile(program / "filefav.dat"), "C:\\DOCS\\GAMES*\r\nC:\\DOCS\\GAMES*\r\nC:\\DOCS\\Plan.txt\r\n");
    script.AnswerInput("The plan");
    dropEntry(&browserPart().Image1[15], QStringLiteral("C:\\DOCS\\Plan.txt"));
    EXPECT_EQ(script.inputBoxes().back().defaultText, "Plan");
    EXPECT_EQ(readFile(c / "KVPROG" / "Plan.hyp"), "c:\\docs\\Plan.txt^The plan\r\n");
    dropEntry(browserPart().Image2, QStringLiteral("C:\\DOCS\\Plan.txt"));
    EXPECT_EQ(links().iconTarget(), "C:\\DOCS\\Plan.txt");
    EXPECT_TRUE(boxes().empty());
}

// Files and directories dragged in from another program arrive as host paths: they are saved,
// linked and forgotten as the DOS paths the drive map gives them.
TEST_F(LinksWindowTest, FilesFromOtherProgramsAreTheirDosPaths) {
    // The comma checks that a name is kept whole through saving, reading and linking.
    writeFile(c / "DOCS" / "Plan, v2.txt", "text");
    std::filesystem::create_directories(c / "DOCS" / "Games");
    std::filesystem::create_directories(c / "LINKS");
    browse("C:\\LINKS");
    // Like dropEntry, but the data holds a file URL, as another program would send it. The host
    // path begins with "/", which makes entryOfDrop look it up in the drive map. The events go to
    // the target itself, since the targets here are buttons and images, not scroll areas.
    const auto dropFromOutside = [](QWidget* target, const std::filesystem::path& host) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(host.string()))});
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QApplication::processEvents();
    };
    dropFromOutside(&browserPart().Image1[14], c / "DOCS" / "Plan, v2.txt");
    // The host path maps to C:\DOCS\Games, gains a backslash because it is a directory on disk,
    // and is stored as C:\DOCS\Games*.
    dropFromOutside(&browserPart().Image1[14], c / "DOCS" / "Games");
    EXPECT_EQ(readFile(program / "filefav.dat"), "C:\\DOCS\\Plan, v2.txt\r\nC:\\DOCS\\Games*\r\n");
    // Outside every drive: nothing to save.
    dropFromOutside(&browserPart().Image1[14], std::filesystem::temp_directory_path());
    // entryOfDrop gives nothing for a path that no drive holds, and addFavourite returns before it
    // opens the file.
    EXPECT_EQ(readFile(program / "filefav.dat"), "C:\\DOCS\\Plan, v2.txt\r\nC:\\DOCS\\Games*\r\n");

    script.AnswerInput("Games");
    dropFromOutside(&browserPart().Image1[15], c / "DOCS" / "Games");
    EXPECT_EQ(readFile(c / "KVPROG" / "Games.hyp"), "c:\\docs\\Games\\^Games\r\n");
    dropFromOutside(browserPart().Image2, c / "DOCS" / "Plan, v2.txt");
    EXPECT_EQ(links().iconTarget(), "C:\\DOCS\\Plan, v2.txt");

    links().showFavourites();
    // The heart first turns the host path into the line it would have been saved as,
    // C:\DOCS\Games*. In its other form, with a backslash at the end, it would match neither the
    // file's line nor the row.
    dropFromOutside(links().picBrokenHeart, c / "DOCS" / "Games");
    EXPECT_EQ(readFile(program / "filefav.dat"), "C:\\DOCS\\Plan, v2.txt\r\n");
    EXPECT_EQ(rows(), (Lines{" --< Close FAV window >--", "C:\\DOCS\\Plan, v2.txt"}));
    EXPECT_TRUE(boxes().empty());
}

// Runs test code inside the search window while that window is modal. The menu call does not
// return until the window closes, so everything done in it has to be handed over beforehand as a
// callback.
class SearchWindowTest : public LinksWindowTest {
protected:
    // Opens the search window from the Setup menu and runs `user` in it while it is shown modal.
    void inSearchWindow(std::function<void(WinSeek&)> user) {
        // An assertion that fails inside the timer's callback leaves only the callback; this flag
        // lets the test notice that `user` was not reached.
        bool ran = false;
        // Set before the menu is triggered, so that it fires in the modal window's own event loop.
        // Locals may be captured by reference because trigger() is still running then.
        QTimer::singleShot(0, [&] {
            WinSeek* seek = forms->find<WinSeek>();
            ASSERT_NE(seek, nullptr);
            ran = true;
            user(*seek);
            // The window is looked up again, as `user` may have closed it and `seek` would then
            // dangle. If it is still open it must be unloaded here, or the modal loop would not
            // end.
            if (forms->find<WinSeek>() != nullptr) forms->unload<WinSeek>();
        });
        menuItem({"&Setup", "Auto-add Hyperlinks to Current Directory"})->trigger();
        EXPECT_TRUE(ran);
    }

    // Hides the two-argument press used in the tests above, so within the search tests an
    // unqualified press takes just a button.
    static void press(ui::SSCommand* button) { click(button, middle(button)); }

    static Lines found(const WinSeek& seek) {
        Lines result;
        for (int i = 0; i < seek.lstFoundFiles->count(); ++i) result.push_back(seek.lstFoundFiles->item(i)->text().toStdString());
        return result;
    }
};

TEST_F(SearchWindowTest, SearchListsRemovesAndMakesLinksUntilAnEmptyAnswer) {
    for (const char* file : {"top.exe", "A/a.exe", "A/skip.txt", "B/b.com", "B/movie.avi"}) writeFile(c / "TREE" / file);
    std::filesystem::create_directories(c / "LINKS");
    browse("C:\\LINKS");
    // Starts from a known state, so that a refresh left by browse is not taken for the one the
    // search asks for.
    app.refreshPending = false;
    inSearchWindow([&](WinSeek& seek) {
        EXPECT_EQ(seek.Label5->caption(), "c:\\links");
        EXPECT_EQ(seek.dirListPath(), "C:\\");
        EXPECT_FALSE(seek.cmdSearch->isEnabled());
        seek.chkGroup[0].click();
        EXPECT_TRUE(seek.cmdSearch->isEnabled());
        // Groups 0 and 5 together cover the .exe, .com and .avi files of the tree; skip.txt
        // belongs to neither and must not be listed.
        seek.chkGroup[5].click();
        // A highlighted directory other than the list's own is only opened by "&Begin".
        const auto rowsOfTree = seek.dirList->findItems(QStringLiteral("  TREE"), Qt::MatchExactly);
        // Two leading blanks mark a subdirectory of the directory that is open in the list.
        ASSERT_EQ(rowsOfTree.size(), 1);
        seek.dirList->setCurrentItem(rowsOfTree[0]);
        press(seek.cmdSearch);
        EXPECT_EQ(seek.dirListPath(), "C:\\TREE");
        EXPECT_EQ(seek.lstFoundFiles->count(), 0);
        // The highlighted directory is now the list's own, so this second press searches.
        press(seek.cmdSearch);
        // Files in subdirectories come before those of the directory itself, which is why top.exe
        // is last.
        EXPECT_EQ(found(seek), (Lines{"C:\\TREE\\B\\b.com", "C:\\TREE\\B\\movie.avi", "C:\\TREE\\A\\a.exe", "C:\\TREE\\top.exe"}));
        EXPECT_EQ(seek.lblCount->caption(), "4");
        // The same button now has another task: its next press makes links from the rows left in
        // the list.
        EXPECT_EQ(seek.cmdSearch->caption(), "&Add");
        EXPECT_EQ(seek.cmdExit->caption(), "E&xit");
        EXPECT_EQ(seek.Label2->caption(), "Search is done. Double-click to remove items, add creates links for the rest.");

        // Row 1 is movie.avi, so b.com, a.exe and top.exe remain.
        seek.lstFoundFiles_DblClick(1);
        EXPECT_EQ(seek.lblCount->caption(), "3");
        script.AnswerInput("B program");
        // The empty answer comes at a.exe and ends the run: top.exe is never asked about, which
        // leaves two input boxes in all.
        script.AnswerInput("");
        press(seek.cmdSearch);
    });
    EXPECT_EQ(forms->find<WinSeek>(), nullptr);
    // The main window is active again and has read its directory anew: the new link is listed.
    QApplication::processEvents();
    EXPECT_FALSE(app.refreshPending);
    EXPECT_EQ(rows(), (Lines{"   <>\tB program"}));
    const auto asked = script.inputBoxes();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].prompt, "Screen name for hyperlink to C:\\TREE\\B\\b.com");
    // The suggested name is the base name with its first letter raised: b.com gives B.
    EXPECT_EQ(asked[0].defaultText, "B");
    EXPECT_EQ(asked[1].defaultText, "A");
    // The search window keeps the case of the target, unlike the icon, which lowers all of it.
    EXPECT_EQ(readFile(c / "LINKS" / "b.hyp"), "C:\\TREE\\B\\b.com^B program\r\n");
    EXPECT_FALSE(std::filesystem::exists(c / "LINKS" / "a.hyp"));
}

TEST_F(SearchWindowTest, FoundNamesThatALinkCannotHoldAreToldAndPassedOver) {
    for (const char* file : {"x^y.exe", "new\nline.exe", "ok.exe"}) writeFile(c / "TREE" / file);
    std::filesystem::create_directories(c / "LINKS");
    browse("C:\\LINKS");
    inSearchWindow([&](WinSeek& seek) {
        seek.chkGroup[0].click();
        seek.setDirListPath("C:\\TREE");
        press(seek.cmdSearch);
        const Lines listed = found(seek);
        // The search itself lists every match; names that cannot be stored are sorted out only
        // when the links are made.
        EXPECT_EQ(listed.size(), 3u);
        // The order of the files found is not relied on, so the answers are queued in the order
        // listed: an input for ok.exe, an Ok for the message about each of the others.
        for (const std::string& entry : listed) {
            if (entry == "C:\\TREE\\ok.exe")
                script.AnswerInput("Ok");
            else
                script.Answer(basic::Button::Ok);
        }
        press(seek.cmdSearch);
    });
    std::vector<std::string> texts;
    for (const auto& box : boxes()) texts.push_back(box.text);
    // The messages follow the order of the list, so they are sorted before being compared.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (Lines{"   No hyperlink is made to C:\\TREE\\new\nline.exe: a hyperlink cannot hold a name with a ^ or a "
                            "line break in it.",
                            "   No hyperlink is made to C:\\TREE\\x^y.exe: a hyperlink cannot hold a name with a ^ or a "
                            "line break in it."}));
    ASSERT_EQ(script.inputBoxes().size(), 1u);
    EXPECT_EQ(script.inputBoxes()[0].prompt, "Screen name for hyperlink to C:\\TREE\\ok.exe");
    EXPECT_EQ(readFile(c / "LINKS" / "ok.hyp"), "C:\\TREE\\ok.exe^Ok\r\n");
    // Looks for the whole base name and also for the name cut off at the caret or the line break.
    for (const char* name : {"x^y.hyp", "x.hyp", "new\nline.hyp", "new.hyp"})
        EXPECT_FALSE(std::filesystem::exists(c / "LINKS" / name)) << name;
}

// A name that is not UTF-8 (as unpacked from an old archive) is shown with a replacement
// character; its link still goes to the file by its own bytes.
TEST_F(SearchWindowTest, ALinkGoesToAFoundNameThatIsNotUtf8ByItsOwnBytes) {
    // The byte E9 followed by a dot is not valid UTF-8, so converting the name to a QString loses
    // it.
    const std::string latin1 = "caf\xe9.exe";
    writeFile(c / "TREE" / latin1);
    std::filesystem::create_directories(c / "LINKS");
    browse("C:\\LINKS");
    inSearchWindow([&](WinSeek& seek) {
        seek.chkGroup[0].click();
        seek.setDirListPath("C:\\TREE");
        press(seek.cmdSearch);
        ASSERT_EQ(seek.lstFoundFiles->count(), 1);
        // The row's text can no longer lead back to the file, so the link below must come from the
        // original bytes.
        EXPECT_EQ(seek.lstFoundFiles->item(0)->text(), QStringLiteral("C:\\TREE\\caf\uFFFD.exe"));
        script.AnswerInput("Cafe");
        press(seek.cmdSearch);
    });
    ASSERT_EQ(script.inputBoxes().size(), 1u);
    EXPECT_EQ(readFile(c / "LINKS" / "caf\xe9.hyp"), "C:\\TREE\\" + latin1 + "^Cafe\r\n");
}

// The directory list names a directory on its path as it named it among the subdirectories.
TEST_F(SearchWindowTest, TheDirectoryListNamesEnteredDirectoriesAsItListedThem) {
    std::filesystem::create_directories(c / "tree" / "sub dir" / "low");
    inSearchWindow([&](WinSeek& seek) {
        seek.setDirListPath("C:\\tree");
        Lines listed;
        for (int i = 0; i < seek.dirList->count(); ++i) listed.push_back(seek.dirList->item(i)->text().toStdString());
        // The root and the entered directories stand without indent, subdirectories with two
        // blanks. Only the first letter is raised for display; the path keeps the spelling on
        // disk, as the last check shows.
        EXPECT_EQ(listed, (Lines{"c:\\", "Tree", "  Sub dir"}));
        // Row 2 is "  Sub dir"; once entered it loses its indent and its own subdirectory Low
        // follows it.
        seek.dirList_DblClick(2);
        listed.clear();
        for (int i = 0; i < seek.dirList->count(); ++i) listed.push_back(seek.dirList->item(i)->text().toStdString());
        EXPECT_EQ(listed, (Lines{"c:\\", "Tree", "Sub dir", "  Low"}));
        EXPECT_EQ(seek.dirListPath(), "C:\\tree\\sub dir");
    });
}

TEST_F(SearchWindowTest, CancelStopsTheSearchAndTypedPatternsAreUsed) {
    for (const char* file : {"one.doc", "A/skip.txt", "B/two.doc"}) writeFile(c / "T" / file);
    browse("C:\\T");
    inSearchWindow([&](WinSeek& seek) {
        seek.chkTypeIn->click();
        EXPECT_FALSE(seek.Frame3D1->isVisible());
        seek.txtSearchSpec->setText(QStringLiteral("*.doc"));
        seek.setDirListPath("C:\\T");
        // Cancel is pressed while the first directory lets input in.
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(seek.cmdExit->caption(), "Cancel");
            press(seek.cmdExit);
        });
        press(seek.cmdSearch);
        // Both .doc files match the pattern, but the cancel came before either was listed.
        EXPECT_EQ(found(seek), Lines{});
        EXPECT_EQ(seek.cmdSearch->caption(), "&Add");
        // During a search the exit button only stops it. Pressed while no search runs, it closes
        // the window, as at the end of this test.
        EXPECT_NE(forms->find<WinSeek>(), nullptr);
    });

    // This is a new window, so the type-in choice, the pattern and the directory are set afresh.
    inSearchWindow([&](WinSeek& seek) {
        seek.chkTypeIn->click();
        seek.txtSearchSpec->setText(QStringLiteral("*.doc"));
        seek.setDirListPath("C:\\T");
        // "&Begin" pressed again while the search runs (here once the first file is listed) starts
        // no second search: every file is listed once.
        bool again = false;
        // `seek` is the context object, so the connection ends with the window. The exchange lets
        // only the first inserted row schedule a press, though a row is inserted for each file
        // found.
        QObject::connect(seek.lstFoundFiles->model(), &QAbstractItemModel::rowsInserted, &seek, [&] {
            if (!std::exchange(again, true)) QTimer::singleShot(0, [&] { press(seek.cmdSearch); });
        });
        press(seek.cmdSearch);
        // Confirms that an inserted row did schedule the second press; otherwise the list below
        // would prove nothing.
        EXPECT_TRUE(again);
        EXPECT_EQ(found(seek), (Lines{"C:\\T\\B\\two.doc", "C:\\T\\one.doc"}));
        script.Answer(basic::Button::Ok);
        click(seek.lblHelp, middle(seek.lblHelp));
        press(seek.cmdExit);
        EXPECT_EQ(forms->find<WinSeek>(), nullptr);
    });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text.substr(0, 40), "  Click the type of files you would like");
}

}  // namespace
}  // namespace kvml::testing

int main(int argc, char** argv) {
    // Must be set before QApplication is built, since that is when Qt picks its platform. A value
    // already in the environment is kept, so the tests can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Built once for all tests, because no widget may exist without it. GoogleTest has already
    // taken its own options out of argv by now.
    QApplication app(argc, argv);
    ui::applyApplicationLook();
    return RUN_ALL_TESTS();
}
