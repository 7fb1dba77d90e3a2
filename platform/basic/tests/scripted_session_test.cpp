#include "basic/scripted_session.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>

namespace {

using basic::Button;

class ScriptedSessionTest : public ::testing::Test {
protected:
    basic::ScriptedSession script;
    // Installs the session for the length of one test. It comes after `script` so that it is
    // destroyed first, while the session still exists.
    basic::ScopedScript installed{script};
};

TEST_F(ScriptedSessionTest, AnswersInOrderAndRecordsBoxesAndStartsAsTheyCame) {
    script.Answer(Button::Cancel);
    script.AnswerInput("27000");
    script.CancelInput();

    EXPECT_EQ(basic::MsgBox("Please insert another disk.", 49, "Disk full"), Button::Cancel);
    // A start takes no answer from the queue, so it may come between two boxes without upsetting
    // the script.
    const basic::ShellResult started = basic::Shell("notepad C:\\DOCS\\A.TXT", basic::WindowStyle::Normal);
    const basic::InputAnswer size = basic::InputBox("Approximate size?", "How small?", "27000");
    const basic::InputAnswer cancelled = basic::InputBox("What page do you wish to jump to?", "Page Express");

    EXPECT_TRUE(started.started());
    EXPECT_GT(started.taskId, 0);
    EXPECT_EQ(size.text, "27000");
    EXPECT_FALSE(size.cancelled);
    EXPECT_EQ(cancelled.text, "");
    EXPECT_TRUE(cancelled.cancelled);

    // The events keep the order of the calls: message box, start, input box, input box. std::get
    // throws if an event is of another kind, so the order is tested along with the contents.
    const auto& events = script.events();
    ASSERT_EQ(events.size(), 4u);
    const auto& box = std::get<basic::ShownMessageBox>(events[0]);
    EXPECT_EQ(box.text, "Please insert another disk.");
    EXPECT_EQ(box.style, 49);
    EXPECT_EQ(box.title, "Disk full");
    EXPECT_EQ(box.answer, Button::Cancel);
    EXPECT_EQ(std::get<basic::StartedProgram>(events[1]).commandLine, "notepad C:\\DOCS\\A.TXT");
    EXPECT_EQ(std::get<basic::ShownInputBox>(events[2]).defaultText, "27000");
    EXPECT_EQ(std::get<basic::ShownInputBox>(events[3]).title, "Page Express");
    // The filtered lists must add up to the same four events.
    EXPECT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_EQ(script.inputBoxes().size(), 2u);
    EXPECT_EQ(script.starts().size(), 1u);
    // All three answers were used and no box was refused.
    EXPECT_TRUE(script.problems().empty());
}

TEST_F(ScriptedSessionTest, ABoxWithoutATitleShowsTheApplicationTitleAndAnEmptyTitleStaysEmpty) {
    script.Answer(Button::Ok);
    script.Answer(Button::Ok);
    script.AnswerInput("C:\\Kvprog\\System");
    basic::MsgBox("  Program must be restarted for change to be completed.");
    // The explicit empty title is the only one of the three that must not be replaced by the
    // application's title.
    basic::MsgBox("   Setups files for this program were not found.", 0, "");
    basic::InputBox("Which drive and directory is the KV programs in?");

    const auto boxes = script.messageBoxes();
    EXPECT_EQ(boxes[0].title, "KV Marlin");
    EXPECT_EQ(boxes[0].text, "  Program must be restarted for change to be completed.");
    EXPECT_EQ(boxes[1].title, "");
    EXPECT_EQ(script.inputBoxes()[0].title, "KV Marlin");
}

TEST_F(ScriptedSessionTest, ABoxNoAnswerFitsIsAScriptError) {
    // Nothing is queued yet, so this gives the first of four script errors. The test goes on after
    // each of them, since a refused box leaves the session usable.
    EXPECT_THROW(basic::MsgBox("Done"), basic::ScriptError);

    script.AnswerInput("x");
    EXPECT_THROW(basic::MsgBox("dir"), basic::ScriptError);  // the next answer is for an input box
    script.AnswerInput("x");                                  // (the first stays queued)
    // Both queued texts are still there, so the refused message box did not take one.
    EXPECT_EQ(basic::InputBox("p").text, "x");
    EXPECT_EQ(basic::InputBox("q").text, "x");

    script.Answer(Button::Cancel);
    EXPECT_THROW(basic::MsgBox("Done", 64), basic::ScriptError); // an OK box has no Cancel
    script.Answer(Button::Ok);
    // The refused Cancel is still at the front, ahead of OK, so the input box meets an answer for
    // a message box.
    EXPECT_THROW(basic::InputBox("Screen name"), basic::ScriptError);

    const auto problems = script.problems();
    // Four refused boxes plus the two buttons still queued, Cancel and OK. The errors come first,
    // which puts the unused answers at 4 and 5.
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_NE(problems[0].find("message box \"Done\" (style 0, title \"KV Marlin\")"), std::string::npos);
    EXPECT_NE(problems[0].find("no answer was scripted"), std::string::npos);
    EXPECT_NE(problems[2].find("has no Cancel button"), std::string::npos);
    EXPECT_NE(problems[3].find("input box \"Screen name\""), std::string::npos);
    EXPECT_EQ(problems[4], "unused answer: Cancel for a message box");
    EXPECT_EQ(problems[5], "unused answer: OK for a message box");
    EXPECT_TRUE(script.messageBoxes().empty()); // refused boxes are not recorded as answered
}

// A scripted text is quoted in the report and a scripted cancel is not, so cancelling cannot be
// confused with typing the word.
TEST_F(ScriptedSessionTest, UnusedAnswersAreReported) {
    script.AnswerInput("abc");
    script.CancelInput();
    const auto problems = script.problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "unused answer: \"abc\" for an input box");
    EXPECT_EQ(problems[1], "unused answer: Cancel for an input box");
}

TEST_F(ScriptedSessionTest, ChosenStartsFailWithFileNotFound) {
    script.FailStart("c:\\dosutil\\myav.exe");
    const auto first = basic::Shell("taskman", basic::WindowStyle::Normal);
    const auto failed = basic::Shell("c:\\dosutil\\myav.exe", basic::WindowStyle::Normal);
    const auto second = basic::Shell("kvorb 2C:\\", basic::WindowStyle::Hidden);

    EXPECT_EQ(first.taskId, 1);
    // The failed start between the two successful ones used no id, so this is 2 and not 3.
    EXPECT_EQ(second.taskId, 2);
    EXPECT_FALSE(failed.started());
    EXPECT_EQ(failed.error, 53);
    EXPECT_EQ(failed.errorText, "File not found");
    // 0 marks a program that did not start; the ids handed out begin at 1.
    EXPECT_EQ(failed.taskId, 0);
    const auto starts = script.starts();
    // The failed start is recorded at its place in the order, with its error.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1].result.error, 53);
    EXPECT_EQ(starts[2].style, basic::WindowStyle::Hidden);
}

// Starts nothing and counts its calls. Its fixed id is far from the small numbers the session
// hands out itself, so a result shows where it came from.
class CountingStarter : public basic::ProgramStarter {
public:
    int calls = 0;
    basic::ShellResult Start(std::string_view, basic::WindowStyle) override {
        ++calls;
        basic::ShellResult result;
        result.taskId = 4711;
        return result;
    }
};

TEST_F(ScriptedSessionTest, StartsCanBePassedOnAndAreStillRecorded) {
    CountingStarter real;
    // The session keeps a pointer to `real`, which is a local of this test; the calls that use it
    // come before the test's end.
    script.PassStartsTo(real);
    EXPECT_EQ(basic::Shell("write C:\\A.DOC", basic::WindowStyle::Normal).taskId, 4711);
    EXPECT_EQ(real.calls, 1);
    // Passing a start on does not replace recording it, and the recorded result is the one the
    // other starter gave.
    ASSERT_EQ(script.starts().size(), 1u);
    EXPECT_EQ(script.starts()[0].result.taskId, 4711);
}

// Uses no fixture, so nothing is installed at first. The calls must then throw std::logic_error
// instead of quietly doing nothing.
TEST(Seams, WithoutAnImplementationTheCallsFailAndGuardsRestoreThePreviousOne) {
    EXPECT_THROW(basic::MsgBox("x"), std::logic_error);
    EXPECT_THROW(basic::InputBox("x"), std::logic_error);
    EXPECT_THROW(basic::Shell("x", basic::WindowStyle::Normal), std::logic_error);

    basic::ScriptedSession outer;
    basic::ScriptedSession inner;
    basic::ScopedScript outerInstalled(outer);
    {
        // Replaces the outer session until the end of this block, where the guard puts the outer
        // one back.
        basic::ScopedScript innerInstalled(inner);
        basic::Shell("inner", basic::WindowStyle::Normal);
    }
    basic::Shell("outer", basic::WindowStyle::Normal);
    ASSERT_EQ(inner.starts().size(), 1u);
    ASSERT_EQ(outer.starts().size(), 1u);
    // One start in each session, and the right one here, shows that "inner" did not reach the
    // outer session and that "outer" came after the restore.
    EXPECT_EQ(outer.starts()[0].commandLine, "outer");
}

} // namespace
