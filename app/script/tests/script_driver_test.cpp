// The scripted driver on real widgets: each action reaches the control it names, boxes and program
// starts are printed and answered as scripted, and a name it does not know ends the script.
#include "script/script_driver.h"

#include "basic/dialogs.h"
#include "basic/program_start.h"
#include "ui/drop_target.h"
#include "ui/label.h"
#include "ui/row_tips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

// A window whose controls write what happens to them into one log, so a test can compare both the
// actions and their order. The control names are those the scripts use. Q_OBJECT in a .cpp file
// needs the moc include at the end of the file.
class Probe : public QMainWindow {
    Q_OBJECT
public:
    std::vector<std::string> log;
    QLineEdit* field;
    QListWidget* list;
    ui::Label* label;
    QComboBox* drives;
    std::string commandLine; // what Command2 starts

    Probe() {
        setObjectName("frmProbe");
        QMenu* file = menuBar()->addMenu("&File");
        file->addAction("&Open", [this] { log.push_back("open"); });
        QMenu* check = file->addMenu("&Check");
        check->addAction("Where &it is", [] {
            basic::MsgBox("   Somewhere", 64);
        });
        file->addAction("&Modal", [this] {
            // exec() runs an event loop of its own and returns when the dialog is accepted or
            // rejected. "modal closed" is therefore logged either way, while "ok" appears just
            // when the button was clicked.
            QDialog dialog(this);
            dialog.setObjectName("dlgModal");
            auto* ok = new QPushButton("OK", &dialog);
            ok->setObjectName("cmdOk");
            connect(ok, &QPushButton::clicked, &dialog, [this, &dialog] {
                log.push_back("ok");
                dialog.accept();
            });
            log.push_back("modal opened");
            dialog.exec();
            log.push_back("modal closed");
        });
        QAction* find = file->addAction("&Find", [this] { log.push_back("find"); });
        find->setShortcut(QKeySequence(Qt::Key_F3));
        // Stays in the menu but is not visible, so "print menu" can report it as hidden while
        // "menu" must refuse to choose it.
        QAction* hidden = file->addAction("&Hidden", [this] { log.push_back("hidden"); });
        hidden->setVisible(false);
        auto* central = new QWidget(this);
        setCentralWidget(central);
        auto* ask = new QPushButton("Ask", central);
        ask->setObjectName("Command1");
        ask->setGeometry(0, 0, 60, 20);
        connect(ask, &QPushButton::clicked, this, [this] {
            // One click leads to an input box, a message box and a program start, in that order. A
            // script has to queue the text before the button, or each box meets an answer of the
            // wrong kind.
            basic::InputAnswer a = basic::InputBox("Which?", "Question", "x");
            log.push_back(a.cancelled ? "cancelled" : "answer " + a.text);
            // Style 49 has to offer Cancel, or the scripted "cancel" would be noted as a problem
            // and the script would not end with 0.
            if (basic::MsgBox("Sure?", 49) == basic::Button::Cancel) log.push_back("msgbox cancel");
            basic::Shell("notepad C:\\A B.TXT", basic::WindowStyle::Normal);
        });
        field = new QLineEdit(central);
        field->setObjectName("Text2");
        field->setGeometry(0, 30, 100, 20);
        // textEdited is sent for a user's editing and not for setText(), so these entries show
        // that keys really arrived: typing abc logs a, ab and abc.
        connect(field, &QLineEdit::textEdited, this, [this](const QString& t) { log.push_back("edited " + t.toStdString()); });
        list = new QListWidget(central);
        list->setObjectName("List5");
        list->setGeometry(0, 60, 200, 100);
        // The second row has a further column after a tab. Scripts name it as REPORT.DOC, without
        // the 12.
        list->addItems({"\\DOCS", "REPORT.DOC\t12", "X.TXT"});
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* i) { log.push_back("dblclick " + i->text().toStdString()); });
        list->viewport()->setMouseTracking(true); // as a hint line over the list sets it
        // Mouse events over an item view go to its viewport, so a filter on the list itself would
        // miss the moves.
        list->viewport()->installEventFilter(this);
        drives = new QComboBox(central);
        drives->setObjectName("drvProbe");
        drives->setGeometry(210, 0, 80, 20);
        drives->addItems({"a:", "c:", "d:"});
        // activated is sent for a user's choice even when the row stays the same;
        // currentIndexChanged would be silent the second time.
        connect(drives, &QComboBox::activated, this, [this](int i) { log.push_back("drive " + std::to_string(i)); });
        auto* start = new QPushButton("Start", central);
        start->setObjectName("Command2");
        start->setGeometry(210, 30, 60, 20);
        // commandLine is read at the click, so a test sets it before each click.
        connect(start, &QPushButton::clicked, this, [this] {
            basic::ShellResult r = basic::Shell(commandLine, basic::WindowStyle::Normal);
            log.push_back(r.started() ? "started" : "error " + std::to_string(r.error) + " " + r.errorText);
        });
        label = new ui::Label("Status", central);
        label->setObjectName("Label58");
        label->setGeometry(0, 170, 100, 20);
        ui::acceptDrops(label, [this](const ui::DroppedEntry& e) { log.push_back("dropped " + e.entry.toStdString()); });
        label->installEventFilter(this);
        resize(300, 250);
    }

    // Only records: each event goes on to the base class, so the list and the label still react as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list->viewport() && event->type() == QEvent::MouseMove) log.push_back("hover List5");
        if (watched == label && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
            const bool left = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            log.push_back(std::string(event->type() == QEvent::MouseButtonPress ? "press " : "release ") +
                          (left ? "left" : "right"));
        }
        return QMainWindow::eventFilter(watched, event);
    }

public slots:
    // Has to be a slot, so that it can be found by name at run time: "timer frmProbe.Timer1" leads
    // here, while Timer9 has no such slot and is refused.
    void Timer1_Timer() { log.push_back("tick"); }
};

// Joins a driver, its session and the probe window. The order of the members matters: out comes
// before the session that prints to it, the session before the scoped objects that refer to it,
// and the probe is last, so it is destroyed first, while the boxes and the driver still exist.
class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        // A table of the test's own, so that no start depends on what the machine has installed.
        std::ofstream(table()) << "notepad = true\n";
        session.setProgramTable(table());
        // Controls are looked for in shown windows and keys go to the active one, so the window is
        // shown, activated and given its pending events before a test begins.
        probe.show();
        probe.activateWindow();
        QCoreApplication::processEvents();
    }
    std::string table() const { return scratch.filePath("programs.dat").toStdString(); }
    // Runs a script from the event loop, as kvml does, so that lines after a modal window act in it.
    int play(const std::string& text) {
        std::istringstream script(text);
        // Neither 0 nor 1, so a run whose callback never came cannot pass for a finished one.
        int status = -1;
        driver.start(script, [&](int s) {
            status = s;
            QCoreApplication::exit(0);
        });
        // Blocks until the callback calls exit(0), which keeps script and status alive for as long
        // as the lambda needs them.
        QCoreApplication::exec();
        return status;
    }
    QTemporaryDir scratch;
    std::ostringstream out;
    kvml::script::ScriptSession session{[this](const std::string& line) { out << line << "\n"; }};
    basic::ScopedDialogs dialogs{session};
    basic::ScopedProgramStarter starter{session};
    kvml::script::ScriptDriver driver{out, session};
    Probe probe;
};

// runAll() is enough here although boxes appear: the session answers them at once, so no modal
// window waits for a later line.
TEST_F(Driver, PlaysAScriptOfActions) {
    std::istringstream script(
        "# a comment\n"
        "menu &File > &Open\n"
        "menu &File > &Check > Where &it is\n"
        "answer input \"two words\"\n"
        "answer msgbox cancel\n"
        "click Command1\n"
        "type Text2 abc\n"
        "select List5 REPORT.DOC\n"
        "dblclick List5 X.TXT\n"
        "drop List5 \"C:\\DOCS\\A.TXT\" on Label58\n"
        "timer frmProbe.Timer1\n"
        "print caption Label58\n"
        "print text Text2\n"
        "print items List5\n"
        "print menu &File > &Hidden\n");
    EXPECT_EQ(driver.runAll(script), 0) << out.str();
    // The first message box leaves no entry because its handler logs nothing, and "select" leaves
    // none because a selection alone is not a double click.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"open", "answer two words", "msgbox cancel", "edited a", "edited ab",
                                                   "edited abc", "dblclick X.TXT", "dropped C:\\DOCS\\A.TXT", "tick"}));
    // Rows count from 0: "select" chose row 1, then the double click on X.TXT moved the current
    // row to 2.
    EXPECT_EQ(probe.list->currentRow(), 2);
    // The first box has no scripted answer and takes its default button without an error. Its
    // three leading blanks are kept, and the tab in the second row prints as \t, so each event
    // stays on one line.
    EXPECT_EQ(out.str(), "MsgBox:    Somewhere | 64 | KV Marlin\n"
                         "InputBox: Which? | Question | x\n"
                         "MsgBox: Sure? | 49 | KV Marlin\n"
                         "Shell: notepad C:\\A B.TXT\n"
                         "Label58.Caption: Status\n"
                         "Text2.Text: abc\n"
                         "List5.ListCount: 3\n"
                         "List5.List(0): \\DOCS\n"
                         "List5.List(1): REPORT.DOC\\t12\n"
                         "List5.List(2): X.TXT\n"
                         "&File > &Hidden: hidden\n");
}

// Here the name stands after the tab, whereas in REPORT.DOC it stands before it; both must be
// found. The two blanks in the name lie inside quotes, so they do not start a comment.
TEST_F(Driver, FindsAFileListRowByTheNameAfterItsTypeMark) {
    probe.list->addItem(QStringLiteral(".0\tMy  notes.txt"));
    EXPECT_TRUE(driver.run("select List5 \"My  notes.txt\"")) << out.str();
    // The probe begins with rows 0 to 2, so the added one is row 3.
    EXPECT_EQ(probe.list->currentRow(), 3);
}

// The first line does not return until the dialog closes, so the second and third must run inside
// the dialog's own event loop. That is why this uses start() and not runAll(), which would block
// on the first line.
TEST_F(Driver, LinesAfterAModalWindowActOnItUntilItCloses) {
    std::istringstream script("menu &File > &Modal\n"
                              "print visible dlgModal.cmdOk\n"
                              "click cmdOk\n"
                              "menu &File > &Open\n");
    int status = -1;
    driver.start(script, [&](int s) {
        status = s;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    EXPECT_EQ(status, 0) << out.str();
    // "open" after "modal closed" shows that the fourth line ran once the dialog's handler had
    // finished.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"modal opened", "ok", "modal closed", "open"}));
    EXPECT_EQ(out.str(), "dlgModal.cmdOk.Visible: True\n");
}

// A script whose last line leaves a modal window open has no line left to close it: it fails,
// naming the window, instead of waiting for ever.
TEST_F(Driver, AScriptThatEndsInAModalWindowFailsNamingIt) {
    EXPECT_EQ(play("menu &File > &Modal\n"
                   "print visible dlgModal.cmdOk\n"),
              1);
    EXPECT_EQ(out.str(), "dlgModal.cmdOk.Visible: True\n"
                         "Error: the script ended while the modal window dlgModal is still open\n");
    EXPECT_EQ(probe.log, (std::vector<std::string>{"modal opened", "modal closed"})) << "the window is closed on the way out";
}

// "tip" rests the pointer on a row and prints the tooltip the list shows there.
TEST_F(Driver, TipPrintsTheTooltipOfARow) {
    // Far wider than the 200 pixels of the list, so the row is clipped.
    const QString name = QStringLiteral("a name far too long for the list to show it whole.txt");
    probe.list->addItem(name);
    ui::tipClippedRows(probe.list);
    EXPECT_TRUE(driver.run("tip List5 X.TXT")) << out.str();
    EXPECT_TRUE(driver.run("tip List5 \"" + name.toStdString() + "\"")) << out.str();
    // X.TXT fits, so its tooltip is empty, but the line is still printed. The clipped row shows
    // its whole text.
    EXPECT_EQ(out.str(), "List5.ToolTip: \nList5.ToolTip: " + name.toStdString() + "\n");
}

// Each refused line must return false, print a reason and leave the widgets untouched, which the
// empty log confirms. The second half covers scripts that fail through their answers rather than
// through a bad line.
TEST_F(Driver, StopsAtWhatItCannotDo) {
    const char* bad[] = {
        "frobnicate Text2",          // unknown action
        "click Nothing",             // unknown control
        "menu &File > &Nothing",     // unknown menu item
        "menu &File > &Hidden",      // hidden item
        "menu &File > &Check",       // a submenu
        "select List5 MISSING.TXT",  // unknown row
        "timer frmProbe.Timer9",     // unknown timer
        "key Nokey",                 // unknown key
        "key Alt+F F",               // one key a line
        "programs stop",             // unknown programs action
        "print caption \"unclosed",  // bad quoting
    };
    for (const char* line : bad) {
        // Cleared for each line, so that starts_with() looks at the message of this line and not
        // at the one before.
        out.str("");
        EXPECT_FALSE(driver.run(line)) << line;
        EXPECT_TRUE(out.str().starts_with("Error: ")) << out.str();
    }
    EXPECT_TRUE(probe.log.empty());
    // An input box without a scripted answer is cancelled and ends the script.
    std::istringstream script("click Command1\nmenu &File > &Open\n");
    // The click handler still runs to its end with a cancelled answer. The run stops after that
    // line, so the menu line is not reached.
    EXPECT_EQ(driver.runAll(script), 1);
    EXPECT_EQ(probe.log.front(), "cancelled");
    EXPECT_EQ(std::count(probe.log.begin(), probe.log.end(), "open"), 0);
    // Answers left over are an error too.
    std::istringstream leftover("answer msgbox ok\n");
    // The fixture's session has already met an unanswered input box. A fresh one shows that the
    // leftover answer alone is enough for 1.
    kvml::script::ScriptSession fresh{[](const std::string&) {}};
    kvml::script::ScriptDriver other{out, fresh};
    EXPECT_EQ(other.runAll(leftover), 1);
}


// An odd quote in a comment must not count as an unclosed text. The lines try the ways a comment
// can begin: # as the first non-blank, two or more blanks, and a tab.
TEST_F(Driver, CommentsAreSkippedWhateverQuotesTheyHold) {
    std::istringstream script("# the user's \"odd quote\n"
                              "   # an indented comment with \"one quote\n"
                              "menu &File > &Open   opens it, \"quoted\n"
                              "print text Text2\tthe field's \"text\n"
                              "type Text2 \"a  b\"  two blanks inside quotes are typed\n"
                              "print text Text2\n");
    EXPECT_EQ(driver.runAll(script), 0) << out.str();
    // One entry per key, the two blanks included, proves that blanks inside quotes are typed and
    // not taken for the start of a comment.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"open", "edited a", "edited a ", "edited a  ", "edited a  b"}));
    EXPECT_EQ(out.str(), "Text2.Text: \nText2.Text: a  b\n");
}

// words() is static and needs no window, so the splitting is checked directly. The question is
// whether \" ends a text or stands for a quote inside it: in "C:\" no quote follows, so it ends
// the text and the backslash stays; in "a\"b" a letter follows, so it is a quote.
TEST_F(Driver, AQuotedTextMayEndInABackslash) {
    using Words = std::vector<std::string>;
    // Two cases look alike. In "C:\a\" on "X" a blank follows \" and the quotes after it pair up,
    // so the text ends there. In "Two \"q\" x" a blank follows the second \" too, but one quote
    // would be left open, so it is a quote inside the text.
    const std::pair<const char*, Words> cases[] = {
        {"answer input \"C:\\\"", {"answer", "input", "C:\\"}},
        {"drop List5 \"C:\\My Docs\\\" on Label58", {"drop", "List5", "C:\\My Docs\\", "on", "Label58"}},
        {"type Text2 \"a\\\"b\"", {"type", "Text2", "a\"b"}},
        {"type Text2 \"say \\\"hi\\\"!\"", {"type", "Text2", "say \"hi\"!"}},
        {"type Text2 C:\\a\\b", {"type", "Text2", "C:\\a\\b"}},
        {"select List5 \"Two \\\"q\\\" x\"", {"select", "List5", "Two \"q\" x"}},
        {"drop List5 \"C:\\a\\\" on \"X\"", {"drop", "List5", "C:\\a\\", "on", "X"}},
    };
    for (const auto& [line, expected] : cases) {
        std::string error;
        EXPECT_EQ(kvml::script::ScriptDriver::words(line, error), expected) << line;
        EXPECT_EQ(error, "") << line;
    }
    // A comment after it, quotes and all, is still a comment.
    EXPECT_TRUE(driver.run("type Text2 \"C:\\\"  the root, \"quoted")) << out.str();
    EXPECT_EQ(probe.field->text(), "C:\\");
}

TEST_F(Driver, MouseAndDropDownsActAsAUsersDo) {
    // A choice in a drop-down is heard, even of the row already chosen, as a user's is.
    EXPECT_TRUE(driver.run("select drvProbe d:")) << out.str();
    // The index does not change this time, yet "drive 2" must be logged again.
    EXPECT_TRUE(driver.run("select drvProbe d:")) << out.str();
    EXPECT_EQ(probe.drives->currentIndex(), 2);
    // The mouse over a list is over its viewport.
    EXPECT_TRUE(driver.run("hover List5")) << out.str();
    // press and release are one event of the left button each; rpress and rrelease of the right.
    for (const char* line : {"press Label58", "release Label58", "rpress Label58", "rrelease Label58"})
        EXPECT_TRUE(driver.run(line)) << out.str();
    // Each mouse action gives exactly one entry: a press does not bring its own release, and the
    // button is told apart.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"drive 2", "drive 2", "hover List5", "press left", "release left",
                                                   "press right", "release right"}));
}

TEST_F(Driver, KeysActAsAUsersKeys) {
    // "key c" names no control, so it goes to whatever has the focus; without this line the field
    // might not get it.
    probe.field->setFocus();
    // Needs the event loop, since the keys after each &Modal line must reach the open dialog.
    int status = play("key F3\n"             // the item's shortcut
                      "key c\n"              // typed into the field that has the focus
                      "key Shift+D\n"
                      "print text Text2\n"
                      "key Alt+F\n"          // the menu's access key opens it ...
                      "key O\n"              // ... and the item's takes it
                      "menu &File > &Modal\n"
                      "key Enter\n"          // the modal window's default button
                      "menu &File > &Modal\n"
                      "key Escape\n"         // closes the modal window
                      "menu &File > &Open\n");
    EXPECT_EQ(status, 0) << out.str();
    // Enter clicks the default button, so "ok" comes before "modal closed". Escape rejects the
    // dialog, so the second opening has no "ok" before it closes.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"find", "edited c", "edited cD", "open", "modal opened", "ok",
                                                   "modal closed", "modal opened", "modal closed", "open"}));
    EXPECT_EQ(out.str(), "Text2.Text: cD\n");
}

// A bare name means the active window of that name, or the one activated last when another window
// is active. A number follows the order of opening and ignores which is active.
TEST_F(Driver, WindowsOfOneNameAreTheActiveOneOrTheNthOpened) {
    QWidget made1, made2; // made in one order, opened in the other
    for (auto [window, caption] : {std::pair{&made1, "opened second"}, std::pair{&made2, "opened first"}}) {
        window->setObjectName("picWin");
        auto* name = new QLabel(caption, window);
        name->setObjectName("lblName");
        window->resize(100, 50);
    }
    // Opened against the order of creation, so made2 is picWin(1) and made1 is picWin(2); counting
    // by creation would fail the checks below.
    made2.show();
    made1.show();
    auto activate = [](QWidget& w) {
        w.activateWindow();
        // Activation is reported through events, so a few rounds are run before it is checked. The
        // ASSERT leaves just this lambda: on failure the test is marked failed but goes on.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &w);
    };
    // Gives back the printed line or, marked "failed: ", the reason, so one comparison covers both
    // outcomes.
    auto caption = [&](const std::string& name) {
        out.str("");
        return driver.run("print caption " + name) ? out.str() : "failed: " + out.str();
    };
    activate(made2);
    EXPECT_EQ(caption("picWin.lblName"), "picWin.lblName.Caption: opened first\n");
    EXPECT_EQ(caption("picWin(1).lblName"), "picWin(1).lblName.Caption: opened first\n");
    EXPECT_EQ(caption("picWin(2).lblName"), "picWin(2).lblName.Caption: opened second\n");
    // Two windows are open, so the third is refused. The 15 characters are "failed: " (8) and
    // "Error: " (7); the rest of the message is left open.
    EXPECT_EQ(caption("picWin(3).lblName").substr(0, 15), "failed: Error: ");
    activate(made1);
    EXPECT_EQ(caption("picWin.lblName"), "picWin.lblName.Caption: opened second\n");
    // Another window active: the one of them activated last.
    activate(probe);
    EXPECT_EQ(caption("picWin.lblName"), "picWin.lblName.Caption: opened second\n");
    // Without a control after the dot the window itself is meant, and it was given no title.
    EXPECT_EQ(caption("picWin(2)"), "picWin(2).Caption: \n");
    // A closed window no longer counts.
    made2.hide();
    // Hiding made2 moves made1 from number 2 to number 1, so numbers are counted among the windows
    // open at that moment.
    EXPECT_EQ(caption("picWin(1).lblName"), "picWin(1).lblName.Caption: opened second\n");
    EXPECT_EQ(caption("picWin(2).lblName").substr(0, 15), "failed: Error: ");
}

// Starts one program that exists and one that does not, first without and then with "programs
// run". The results must be the same both times; the file the program writes tells whether it
// really ran.
TEST_F(Driver, StartsResolveTheirProgramAndRunOnlyWhenAsked) {
    const QString writer = scratch.filePath("writer"), written = scratch.filePath("written.txt");
    {
        // The braces close the stream, so the whole program is on disk before anything starts it.
        std::ofstream program(writer.toStdString());
        program << "#!/bin/sh\necho ran > \"$1\"\n";
    }
    // Without the execute permission the file could not be run as a program.
    ASSERT_TRUE(QFile::setPermissions(writer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const std::string present = writer.toStdString() + " " + written.toStdString();
    const std::string missing = scratch.filePath("missing").toStdString() + " x";
    auto start = [&](const std::string& line) {
        probe.commandLine = line;
        EXPECT_TRUE(driver.run("click Command2")) << out.str();
    };
    start(present);
    start(missing);
    // Gives a program started by mistake time to write its file; checking at once could miss it.
    EXPECT_TRUE(driver.run("wait 200"));
    EXPECT_FALSE(QFile::exists(written)) << "a start under a script ran before programs run";
    EXPECT_TRUE(driver.run("programs run"));
    start(present);
    start(missing);
    QElapsedTimer clock;
    // The program runs on its own, so the test waits for its file, up to 10 seconds, and keeps
    // handling events meanwhile.
    clock.start();
    while (!QFile::exists(written) && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QFile file(written);
    QElapsedTimer grace;
    // The shell creates the file before echo has written to it, so its existence is not enough:
    // this waits up to 5 seconds more for the 4 bytes of "ran" and its line feed.
    grace.start();
    while (file.size() < 4 && grace.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "ran\n");
    // The missing program gives error 53 in both rounds, so a start that is merely resolved fails
    // just as a real one does.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"started", "error 53 File not found", "started",
                                                   "error 53 File not found"}));
    // Starts are printed whether or not they really happen, and also when they fail.
    EXPECT_EQ(out.str(), "Shell: " + present + "\nShell: " + missing + "\nShell: " + present + "\nShell: " + missing + "\n");
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is made, since that is when Qt loads its platform plugin.
    // With "offscreen" the tests need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets cannot be made without a QApplication, so it has to exist before the tests run and
    // outlive them.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "script_driver_test.moc"
