// The scripted driver on real widgets: each action reaches the control it names, boxes and program
// starts are printed and answered as scripted, and a name it does not know ends the script.
#include "script_driver.h"

#include "basic/dialogs.h"
#include "basic/program_start.h"
#include "ui/drop_target.h"
#include "ui/label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <sstream>

namespace {

class Probe : public QMainWindow {
    Q_OBJECT
public:
    std::vector<std::string> log;
    QLineEdit* field;
    QListWidget* list;
    ui::Label* label;

    Probe() {
        setObjectName("frmProbe");
        QMenu* file = menuBar()->addMenu("&File");
        file->addAction("&Open", [this] { log.push_back("open"); });
        QMenu* check = file->addMenu("&Check");
        check->addAction("Where &it is", [] {
            basic::MsgBox("   Somewhere", 64);
        });
        file->addAction("&Modal", [this] {
            QDialog dialog(this);
            dialog.setObjectName("dlgModal");
            auto* ok = new QPushButton("OK", &dialog);
            ok->setObjectName("cmdOk");
            connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
            log.push_back("modal opened");
            dialog.exec();
            log.push_back("modal closed");
        });
        QAction* hidden = file->addAction("&Hidden", [this] { log.push_back("hidden"); });
        hidden->setVisible(false);
        auto* central = new QWidget(this);
        setCentralWidget(central);
        auto* ask = new QPushButton("Ask", central);
        ask->setObjectName("Command1");
        ask->setGeometry(0, 0, 60, 20);
        connect(ask, &QPushButton::clicked, this, [this] {
            basic::InputAnswer a = basic::InputBox("Which?", "Question", "x");
            log.push_back(a.cancelled ? "cancelled" : "answer " + a.text);
            if (basic::MsgBox("Sure?", 49) == basic::Button::Cancel) log.push_back("msgbox cancel");
            basic::Shell("notepad C:\\A B.TXT", basic::WindowStyle::Normal);
        });
        field = new QLineEdit(central);
        field->setObjectName("Text2");
        field->setGeometry(0, 30, 100, 20);
        connect(field, &QLineEdit::textEdited, this, [this](const QString& t) { log.push_back("edited " + t.toStdString()); });
        list = new QListWidget(central);
        list->setObjectName("List5");
        list->setGeometry(0, 60, 200, 100);
        list->addItems({"\\DOCS", "REPORT.DOC\t12", "X.TXT"});
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* i) { log.push_back("dblclick " + i->text().toStdString()); });
        label = new ui::Label("Status", central);
        label->setObjectName("Label58");
        label->setGeometry(0, 170, 100, 20);
        ui::acceptDrops(label, [this](const ui::DroppedEntry& e) { log.push_back("dropped " + e.entry.toStdString()); });
        resize(300, 250);
    }

public slots:
    void Timer1_Timer() { log.push_back("tick"); }
};

class Driver : public ::testing::Test {
protected:
    void SetUp() override { probe.show(); }
    std::ostringstream out;
    kvml::script::ScriptSession session{[this](const std::string& line) { out << line << "\n"; }};
    basic::ScopedDialogs dialogs{session};
    basic::ScopedProgramStarter starter{session};
    kvml::script::ScriptDriver driver{out, session};
    Probe probe;
};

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
    EXPECT_EQ(probe.log, (std::vector<std::string>{"open", "answer two words", "msgbox cancel", "edited a", "edited ab",
                                                   "edited abc", "dblclick X.TXT", "dropped C:\\DOCS\\A.TXT", "tick"}));
    EXPECT_EQ(probe.list->currentRow(), 2);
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
    EXPECT_EQ(probe.log, (std::vector<std::string>{"modal opened", "modal closed", "open"}));
    EXPECT_EQ(out.str(), "dlgModal.cmdOk.Visible: True\n");
}

TEST_F(Driver, StopsAtWhatItCannotDo) {
    const char* bad[] = {
        "frobnicate Text2",          // unknown action
        "click Nothing",             // unknown control
        "menu &File > &Nothing",     // unknown menu item
        "menu &File > &Hidden",      // hidden item
        "menu &File > &Check",       // a submenu
        "select List5 MISSING.TXT",  // unknown row
        "timer frmProbe.Timer9",     // unknown timer
        "print caption \"unclosed",  // bad quoting
    };
    for (const char* line : bad) {
        out.str("");
        EXPECT_FALSE(driver.run(line)) << line;
        EXPECT_TRUE(out.str().starts_with("Error: ")) << out.str();
    }
    EXPECT_TRUE(probe.log.empty());
    // An input box without a scripted answer is cancelled and ends the script.
    std::istringstream script("click Command1\nmenu &File > &Open\n");
    EXPECT_EQ(driver.runAll(script), 1);
    EXPECT_EQ(probe.log.front(), "cancelled");
    EXPECT_EQ(std::count(probe.log.begin(), probe.log.end(), "open"), 0);
    // Answers left over are an error too.
    std::istringstream leftover("answer msgbox ok\n");
    kvml::script::ScriptSession fresh{[](const std::string&) {}};
    kvml::script::ScriptDriver other{out, fresh};
    EXPECT_EQ(other.runAll(leftover), 1);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "script_driver_test.moc"
