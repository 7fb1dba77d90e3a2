// The Qt dialogs shown for real on the offscreen platform: each test waits for the modal box, looks at
// it, answers it the way a user would and checks what the call returned.
#include "basic/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using basic::Button;

// Runs `user` on the modal dialog once it is shown. A dialog that `user` leaves open (a failed check)
// is ended after a while, so that a failing test does not hang.
void WhenShown(std::function<void(QWidget*)> user) {
    // Call this before the call that opens the dialog: that call blocks in the dialog's own event
    // loop, and the timer fires there. The timer has no parent and is deleted once it has found a
    // dialog.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, user] {
        // Ticks that find no visible modal widget do nothing, so polling goes on until the dialog
        // is really up.
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
            // Stopped before `user` runs, so that `user` is not called again if events are
            // processed in the meantime. deleteLater() is needed because this code runs inside the
            // timer's own signal.
            timer->stop();
            timer->deleteLater();
            user(modal);
            // By the time this fires, the dialog has normally been closed and destroyed. The
            // QPointer is then null, where a plain pointer would dangle.
            QTimer::singleShot(2000, [dialog = QPointer<QDialog>(qobject_cast<QDialog*>(modal))] {
                if (dialog != nullptr && dialog->isVisible()) {
                    ADD_FAILURE() << "the dialog was left open";
                    // Ends the dialog's event loop, so the blocked call returns and the test can
                    // finish with the failure noted.
                    dialog->done(0);
                }
            });
        }
    });
    timer->start();
}

void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent() delivers the key before it returns, which is why the event may live on the stack
    // and why the effect can be checked right after the call.
    QApplication::sendEvent(widget, &press);
}

class QtDialogsTest : public ::testing::Test {
protected:
    // Declared before the guard that refers to it: members are destroyed in reverse order, so the
    // guard goes first.
    basic::QtDialogs dialogs;
    basic::ScopedDialogs installed{dialogs};
};

TEST_F(QtDialogsTest, OkCancelWithExclamationShowsItsTextTitleIconAndButtons) {
    // Runs the same box twice, once for each button, so that a fixed answer could not pass.
    for (const auto& [click, expected] : {std::pair{QMessageBox::Cancel, Button::Cancel}, std::pair{QMessageBox::Ok, Button::Ok}}) {
        bool seen = false;
        // The init-capture makes a copy of `click`, as a structured binding could not be captured
        // directly before C++20.
        WhenShown([&, click = click](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A failed ASSERT leaves only this lambda, not the test. The box then stays open until
            // the time limit in WhenShown ends it, and `seen` stays false.
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle(), "Disk full");
            EXPECT_EQ(box->text(), "Please insert another disk.");
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
            // Nothing here sets the escape button by hand: the decoded style names Cancel as the
            // answer for closing.
            EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
            box->button(click)->click();
        });
        // 49 is 48 for the exclamation icon plus 1 for OK and Cancel. The call returns only after
        // the lambda above has clicked.
        EXPECT_EQ(basic::MsgBox("Please insert another disk.", 49, "Disk full"), expected);
        EXPECT_TRUE(seen);
    }
}

// Each style here is an icon value alone, so the button set is just OK. MsgBox gets no title, and
// the application's title must appear.
TEST_F(QtDialogsTest, TheStylesInUseAndTheDefaultTitle) {
    struct Case {
        int style;
        QMessageBox::Icon icon;
    };
    for (const Case c : {Case{0, QMessageBox::NoIcon}, Case{48, QMessageBox::Warning},
                         Case{64, QMessageBox::Information}, Case{16, QMessageBox::Critical},
                         Case{32, QMessageBox::Question}}) {
        // Capturing `c` by reference works because MsgBox below blocks until the box is answered,
        // within the same turn of the loop.
        WhenShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "KV Marlin") << c.style;
            EXPECT_EQ(box->icon(), c.icon) << c.style;
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok) << c.style;
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(basic::MsgBox("Done", c.style), Button::Ok);
    }
}

TEST_F(QtDialogsTest, TextIsPlainWithItsLeadingBlanksAndLineBreaks) {
    // Tags, an ampersand, quotes, leading blanks and a line break are the parts that rich text
    // handling would alter or swallow.
    const std::string text = "   <b>not bold</b> & \"quoted\"\nwaveaudio=mciwave.drv";
    WhenShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text().toStdString(), text);
        // A title passed as empty stays empty; only an omitted one is replaced by the
        // application's title.
        EXPECT_EQ(box->windowTitle(), "");
        box->button(QMessageBox::Ok)->click();
    });
    basic::MsgBox(text, 0, "");
}

// Where there is a Cancel button, Escape means Cancel, also beside Yes and No (style 3) or Retry
// (style 5). A box with only OK answers OK.
TEST_F(QtDialogsTest, EscapeAnswersCancelOrOkWhereTheBoxHasAWayOut) {
    for (const auto& [style, expected] : {std::pair{1, Button::Cancel}, std::pair{3, Button::Cancel},
                                          std::pair{0, Button::Ok}, std::pair{5, Button::Cancel}}) {
        WhenShown([](QWidget* modal) { PressKey(modal, Qt::Key_Escape); });
        EXPECT_EQ(basic::MsgBox("x", style), expected) << style;
    }
}

TEST_F(QtDialogsTest, YesNoBoxHasItsDefaultAndCannotBeClosedWithoutAnswer) {
    WhenShown([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        // Both ways out are tried while the box is open. The key must be swallowed and the close
        // refused, and only the click on Yes may end the box.
        PressKey(box, Qt::Key_Escape);
        EXPECT_FALSE(box->close());
        EXPECT_TRUE(box->isVisible());
        box->button(QMessageBox::Yes)->click();
    });
    // 4 is Yes/No, 32 the question icon and 256 makes the second button, No, the default. Yes is
    // clicked, so the answer cannot come from the default.
    EXPECT_EQ(basic::MsgBox("Sure?", 4 + 32 + 256, "Question"), Button::Yes);

    WhenShown([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ignore));
        box->button(QMessageBox::Retry)->click();
    });
    // 512 makes the third button, Ignore, the default; the answer must still be the clicked Retry.
    EXPECT_EQ(basic::MsgBox("Drive not ready", 2 + 16 + 512), Button::Retry);
}

TEST_F(QtDialogsTest, InputBoxShowsPromptTitleAndDefaultAndReturnsTheTypedText) {
    WhenShown([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "How small?");
        // The child widgets are found by object name, so renaming them in the dialog makes these
        // lookups return null.
        auto* prompt = modal->findChild<QLabel*>("prompt");
        auto* field = modal->findChild<QLineEdit*>("answer");
        ASSERT_NE(prompt, nullptr);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(prompt->text(), "Approximate size for each piece?\nEXAMPLE: 27000");
        EXPECT_EQ(prompt->textFormat(), Qt::PlainText);
        EXPECT_EQ(field->text(), "27000");
        // The default text starts out selected, so that the first key typed replaces it.
        EXPECT_EQ(field->selectedText(), "27000");
        field->setText("1400");
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const basic::InputAnswer answer =
        basic::InputBox("Approximate size for each piece?\nEXAMPLE: 27000", "How small?", "27000");
    EXPECT_EQ(answer.text, "1400");
    EXPECT_FALSE(answer.cancelled);
}

TEST_F(QtDialogsTest, InputBoxCancelAndEscapeGiveAnEmptyCancelledAnswer) {
    WhenShown([](QWidget* modal) {
        // Text is entered before cancelling to show that it is thrown away and not returned with
        // the cancelled answer.
        modal->findChild<QLineEdit*>("answer")->setText("typed");
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    basic::InputAnswer answer = basic::InputBox("Which drive?");
    EXPECT_EQ(answer.text, "");
    EXPECT_TRUE(answer.cancelled);

    WhenShown([](QWidget* modal) {
        // No title was passed, so the application's title stands in, as for message boxes.
        EXPECT_EQ(modal->windowTitle(), "KV Marlin");
        PressKey(modal, Qt::Key_Escape);
    });
    answer = basic::InputBox("Which drive?");
    EXPECT_TRUE(answer.cancelled);

    // OK on an empty field is an answer, not a cancel.
    WhenShown([](QWidget* modal) { modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); });
    answer = basic::InputBox("Name for this user:", "Who are you?");
    EXPECT_EQ(answer.text, "");
    EXPECT_FALSE(answer.cancelled);
}

} // namespace

// The tests need their own main() because a QApplication must exist before the first widget is
// created.
int main(int argc, char** argv) {
    // Must be set before the QApplication is constructed, which is when Qt loads its platform
    // plugin. A value already in the environment is kept, so the dialogs can also be watched on a
    // real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes the arguments it knows out of argc and argv, and GoogleTest then does the same with
    // its own.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // app.exec() is not needed, since each dialog runs its own event loop while it is open.
    return RUN_ALL_TESTS();
}
