// Sounds and movies played from the main window on the offscreen platform: the open routine's
// kinds, the length beside the file list, the status line's click and double-click and its texts,
// the menus' messages and the CD command, the single-file archives, and the player window inside
// the picture viewer's frame.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "dos/current_dir.h"
#include "fileops/open_routine.h"
#include "frame/document_frame.h"
#include "frame/media_player.h"
#include "frm_opensave_fixture.h"
#include "gstreamer_end.h"
#include "mci/mci_window.h"
#include "mci/movie_widget.h"
#include "mci/session.h"
#include "media/form1.h"
#include "media/media_part.h"
#include "media/media_state.h"
#include "media/single_file_archive.h"
#include "media_files.h"
#include "ui/common_look.h"
#include "ui/label.h"
#include "ui/ss_frame.h"
#include "ui/twips.h"

namespace kvml {
namespace {

class MediaWindow : public testing::MainWindowTest {
protected:
    void TearDown() override {
        EXPECT_TRUE(script.problems().empty());
        MainWindowTest::TearDown();
    }
    MediaPart& media() { return *window->part<MediaPart>(); }
    void open(const std::string& entry) { openEntry(app, window->browser(), window->openers(), entry); }
    ui::Label* statusLine() { return find<ui::Label>(QStringLiteral("Label58")); }
    QString status() { return statusLine()->caption(); }
    QString length() { return find<ui::Label>(QStringLiteral("lblShowFiles"))->caption(); }
    void doubleClick(QWidget* widget) {
        click(widget, middle(widget));
        send(widget, QEvent::MouseButtonDblClick, middle(widget), Qt::LeftButton, Qt::LeftButton);
        release(widget, middle(widget));
    }
    // The main window's timer until play has ended (at most `ticks` half seconds).
    void tickUntilEnded(int ticks) {
        for (int n = 0; n < ticks && media().state().loaded(); ++n) {
            window->Timer1_Timer();
            if (!media().state().loaded()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        EXPECT_FALSE(media().state().loaded()) << "play did not end";
    }
    void writeMidi(const std::filesystem::path& file, int notes) {
        const std::vector<std::uint8_t> midi = mci::testing::MidiFile(notes, 480);
        writeFile(file, std::string_view(reinterpret_cast<const char*>(midi.data()), midi.size()));
    }
};

TEST_F(MediaWindow, AWaveFromTheBrowserPausesResumesAndStopsByTheStatusLine) {
    mci::testing::Sox((c / "tone.wav").string(), {}, "4");
    open("tone.wav");
    EXPECT_EQ(length(), QStringLiteral(":05"));
    window->Timer1_Timer();
    EXPECT_EQ(status(), QStringLiteral(" Playing tone :00"));

    click(statusLine(), middle(statusLine()));
    EXPECT_EQ(mci::DefaultSession().Command("status tone mode"), "paused");
    window->Timer1_Timer();
    EXPECT_EQ(status(), QStringLiteral("  tone is paused"));
    click(statusLine(), middle(statusLine()));
    EXPECT_EQ(mci::DefaultSession().Command("status tone mode"), "playing");

    doubleClick(statusLine());
    EXPECT_FALSE(mci::DefaultSession().IsOpen("tone"));
    EXPECT_FALSE(media().state().loaded());
    EXPECT_EQ(length(), QStringLiteral("Show files..."));
    window->Timer1_Timer();  // the resources line again
    EXPECT_FALSE(status().contains(QStringLiteral("Playing")));
}

TEST_F(MediaWindow, AMidiFilePlaysToItsEndAndTheLabelsComeBack) {
    writeMidi(c / "tune.mid", 2);  // one second
    open("tune.mid");
    EXPECT_EQ(length(), QStringLiteral(":02"));
    window->Timer1_Timer();
    EXPECT_EQ(status(), QStringLiteral(" Playing tune :00"));
    tickUntilEnded(8);
    EXPECT_EQ(length(), QStringLiteral("Show files..."));
    EXPECT_FALSE(mci::DefaultSession().IsOpen("tune"));
}

TEST_F(MediaWindow, TheFirstRunSampleWaxPlaysAndItsWaveGoes) {
    std::filesystem::copy_file(KVML_SAMPLE_WAX, c / "sample.wax");
    writeFile(c / "sample.wav", "the user's own sample.wav");
    open("sample.wax");
    EXPECT_TRUE(media().state().loaded());
    EXPECT_EQ(media().state().temporaryFile(), "C:\\sample~1.wav");
    EXPECT_TRUE(std::filesystem::exists(c / "sample~1.wav"));
    window->Timer1_Timer();
    EXPECT_TRUE(status().startsWith(QStringLiteral(" Playing sample :0"))) << status().toStdString();
    tickUntilEnded(8);
    EXPECT_FALSE(std::filesystem::exists(c / "sample~1.wav"));
    EXPECT_EQ(readFile(c / "sample.wav"), "the user's own sample.wav");
    EXPECT_TRUE(std::filesystem::exists(c / "sample.wax"));
}

TEST_F(MediaWindow, ClosingTheProgramDuringPlayDeletesTheUnpackedWave) {
    mci::testing::Sox((c / "long.wav").string(), {}, "6");
    script.Answer(basic::Button::Ok);
    ASSERT_TRUE(media::makeSingleFileArchive("long.wav", "long.wav"));
    std::filesystem::remove(c / "long.wav");
    open("long.wax");
    ASSERT_TRUE(std::filesystem::exists(c / "long.wav"));
    window->Timer1_Timer();
    EXPECT_EQ(status(), QStringLiteral(" Playing long :00"));
    forms.reset();
    EXPECT_FALSE(std::filesystem::exists(c / "long.wav"));
    EXPECT_FALSE(mci::DefaultSession().IsOpen("long"));
    EXPECT_TRUE(std::filesystem::exists(c / "long.wax"));
}

TEST_F(MediaWindow, TheArchivePagesPlayShowsOnItsOwnLabels) {
    writeMidi(c / "tune.mid", 2);  // one second
    QString caption, path;
    MediaPlayer& player = window->service<MediaPlayer>();
    player.playFromArchivePage("tune.mid", {[&](const QString& text) { caption = text; },
                                            [&](const QString& text) { path = text; }});
    EXPECT_EQ(caption, QStringLiteral(":01"));  // the seconds as they are
    window->Timer1_Timer();
    EXPECT_EQ(path, QStringLiteral(" Playing tune :00"));
    EXPECT_EQ(status(), path);
    tickUntilEnded(8);
    EXPECT_EQ(caption, QStringLiteral("Files"));
    EXPECT_EQ(path, QString());

    // mov and mpg go to the program "player".
    player.playFromArchivePage("My film.mov", {});
    ASSERT_EQ(script.starts().size(), 1u);
    EXPECT_EQ(script.starts()[0].commandLine, "player \"My film.mov\"");
}

TEST_F(MediaWindow, TheArchivePageShowsEveryPlayAndComesBackWhenItEnds) {
    // Before any play from the archive page, its own labels show a play from the browser.
    mci::testing::Sox((c / "tone.wav").string(), {}, "1");
    open("tone.wav");
    window->Timer1_Timer();
    ASSERT_NE(find<ui::Label>(QStringLiteral("lblArchiveDirectory")), nullptr);
    EXPECT_EQ(find<ui::Label>(QStringLiteral("lblArchiveDirectory"))->caption(), QStringLiteral(" Playing tone :00"));
    doubleClick(statusLine());

    // After one, a sound from the browser shows there too, and its end puts back "Files" and "".
    writeMidi(c / "tune.mid", 8);  // four seconds, still playing when the wave has ended
    QString caption, path;
    window->service<MediaPlayer>().playFromArchivePage(
        "tune.mid", {[&](const QString& text) { caption = text; }, [&](const QString& text) { path = text; }});
    EXPECT_EQ(caption, QStringLiteral(":04"));
    open("tone.wav");
    window->Timer1_Timer();
    EXPECT_EQ(path, QStringLiteral(" Playing tone :00"));
    tickUntilEnded(6);
    EXPECT_EQ(caption, QStringLiteral("Files"));
    EXPECT_EQ(path, QString());
    // The MIDI file plays on untracked, as the earlier device does when another is opened.
    EXPECT_EQ(mci::DefaultSession().Command("close tune"), "");
}

TEST_F(MediaWindow, TheMenusMessagesAndTheCdPlayer) {
    for (int n = 0; n < 4; ++n) script.Answer(basic::Button::Ok);
    window->menus().action(QStringLiteral("mnuMusicMovies"))->trigger();
    window->menus().action(QStringLiteral("mnuAboutAV"))->trigger();
    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_TRUE(boxes[0].text.starts_with("   To play MIDI, WAV, AVI (and MPG, MOV) movie files"));
    EXPECT_EQ(boxes[0].title, basic::kApplicationTitle);
    EXPECT_NE(boxes[1].text.find("[mci], \nwaveaudio=mciwave.drv\nsequencer=mciseq.drv\navivideo=mciavi.drv\nall of these"),
              std::string::npos);
    EXPECT_EQ(boxes[2].title, "Sound and Movies");
    EXPECT_EQ(boxes[3].title, "You can use other programs anyway");
    EXPECT_TRUE(boxes[3].text.ends_with("using the Load2 feature."));

    dos::chDir("C:\\WINDOWS");
    window->menus().action(QStringLiteral("mnuPlayCD"))->trigger();
    const auto starts = script.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].commandLine, "zodev.exe --play-cdaudio");
    EXPECT_EQ(dos::curDir(), "C:\\WINDOWS");
}

TEST_F(MediaWindow, XFilesOfProgramsTextsAndPictures) {
    // A text: handed on through the extension setup, then deleted when the user closes the note.
    writeFile(c / "readme.txt", "hello");
    browserPart().setFileNameBox("readme.txt");
    script.Answer(basic::Button::Ok);
    ASSERT_TRUE(media::makeSingleFileArchive("readme.txt", "readme.txt"));
    std::filesystem::remove(c / "readme.txt");
    writeFile(program / "kvmprint.dat", "notepad^txt^\r\n");
    script.Answer(basic::Button::Ok);  // "Click AFTER application has loaded the file ..."
    open("readme.txx");
    auto starts = script.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].commandLine.ends_with("readme.txt")) << starts[0].commandLine;
    EXPECT_FALSE(std::filesystem::exists(c / "readme.txt"));

    // A program: started and deleted at once.
    writeFile(c / "tool.exe", "MZ");
    script.Answer(basic::Button::Ok);
    ASSERT_TRUE(media::makeSingleFileArchive("tool.exe", "tool.exe"));
    std::filesystem::remove(c / "tool.exe");
    open("tool.exc");
    starts = script.starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].commandLine, "tool.exe");
    EXPECT_FALSE(std::filesystem::exists(c / "tool.exe"));

    // A damaged x-file opens nothing.
    writeFile(c / "broken.bmx", "not a zip");
    open("broken.bmx");
    EXPECT_EQ(script.starts().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(c / "broken.bmp"));
}

// A file of the x-file's name that is no ZIP archive cannot take the content: nothing is made,
// the file stays as it was, and the message says so instead of "has been made".
TEST_F(MediaWindow, AnXFileThatCannotBeWrittenIsNotReportedAsMade) {
    writeFile(c / "notes.txt", "text");
    writeFile(c / "notes.txx", "the user's own file");
    script.Answer(basic::Button::Ok);
    EXPECT_FALSE(media::makeSingleFileArchive("notes.txt", "notes.txt"));
    EXPECT_EQ(readFile(c / "notes.txx"), "the user's own file");
    script.Answer(basic::Button::Ok);
    EXPECT_FALSE(media::makeSingleFileArchive("gone.txt", "gone.txt"));
    const auto boxes = script.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "   notes.txx has not been made. A file of that name is there already and is not a ZIP archive; it is left as it is.");
    EXPECT_EQ(boxes[0].style, 48);
    EXPECT_EQ(boxes[0].title, basic::kApplicationTitle);
    EXPECT_EQ(boxes[1].text, "   gone.txx has not been made. The file to compress is not there.");
}

// A script unpacked from an .exc is read by its interpreter after the start: deleting it at once
// would leave the interpreter nothing to run. It goes once the interpreter holds it open.
TEST_F(MediaWindow, AnUnpackedScriptRunsBeforeItIsDeleted) {
    const std::filesystem::path ran = c / "ran.out";
    writeFile(c / "run.exe", "#!/bin/sh\nsleep 0.2\necho ran > '" + ran.string() + "'\n");
    std::filesystem::permissions(c / "run.exe", std::filesystem::perms::owner_all);
    const std::string path = (c / "run.exe").string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    {
        media::UnpackedPrograms programs;
        programs.started("C:\\RUN.EXE", pid);
        for (int i = 0; i < 200 && programs.waiting() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            programs.sweep();
        }
        EXPECT_EQ(programs.waiting(), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(c / "run.exe"));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(ran), "ran\n");

    // Not started: it goes at once.
    writeFile(c / "run.exe", "#!/bin/sh\n");
    media::UnpackedPrograms programs;
    programs.started("C:\\RUN.EXE", 0);
    EXPECT_FALSE(std::filesystem::exists(c / "run.exe"));
}

TEST_F(MediaWindow, TheReaderUnpacksATxxBesideTheUsersText) {
    writeFile(c / "notes.txt", "packed text");
    script.Answer(basic::Button::Ok);
    ASSERT_TRUE(media::makeSingleFileArchive("notes.txt", "notes.txt"));
    writeFile(c / "notes.txt", "the user's own notes");
    window->openers().open(OpenKind::ReaderUnpack, {"notes.txx", "txx"});
    EXPECT_EQ(readFile(c / "notes~1.txt"), "packed text");
    EXPECT_EQ(readFile(c / "notes.txt"), "the user's own notes");
    EXPECT_EQ(window->browser().fileNameBox(), "notes~1.txt");

    std::filesystem::remove(c / "notes.txt");
    std::filesystem::remove(c / "notes~1.txt");
    browserPart().setFileNameBox("notes.txx");
    window->openers().open(OpenKind::ReaderUnpack, {"notes.txx", "txx"});
    EXPECT_EQ(readFile(c / "notes.txt"), "packed text");
    EXPECT_EQ(window->browser().fileNameBox(), "notes.txx");
}

TEST(PlayerWindowSize, TheResizeFormulas) {
    // A 160 x 120 picture with a play bar of 26 pixels: 120 x 109.5 points at 15 twips a pixel.
    const QSize twips = playerWindowTwips(120, 109, 15, 15);
    // W = 25*15 + 120*15 = 2175, d = 217 + (217/17)^2 = 217 + 144 = 361.
    // H = 80*15 + 75*15 = 2325, e = 46 + (46/3)^2 = 46 + 225 = 271.
    EXPECT_EQ(twips, QSize(2175 + 361, 2325 + 271));
    EXPECT_EQ(playerWindowTwips(0, 34, 15, 15), QSize(375 + 37 + 4, 1200 + 24 + 64));
}

class PlayerWindow : public MediaWindow {
protected:
    void SetUp() override {
        MediaWindow::SetUp();
        mci::testing::Movie((c / "clip.avi").string(), 50, 10, "jpegenc", "avimux");
    }
    Form1* player() { return Form1::find(*forms); }
    QWidget* frame() { return forms->find("frmMDI"); }
    void trigger(const char* item) { player()->menus().action(QLatin1String(item))->trigger(); }
    // Lets the movie's pipeline report its picture.
    void settle() {
        for (int n = 0; n < 20; ++n) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

TEST_F(PlayerWindow, AMovieOpensInThePlayerWindowInsideTheFrame) {
    open("clip.avi");
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(player()->MCIWnd1->isOpen());
    EXPECT_EQ(mci::DefaultSession().Command("status " + player()->MCIWnd1->alias() + " mode"), "playing");
    settle();
    // No picture window: the frame at the top-left corner around the player, which is maximised.
    EXPECT_EQ(frame()->pos(), QPoint(0, 0));
    auto* sub = qobject_cast<QMdiSubWindow*>(player()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    const QSize movie = player()->MCIWnd1->sizeHint();
    const QSize twips = playerWindowTwips(movie.width() * 15 / 20, movie.height() * 15 / 20, 15, 15);
    // The frame's own least size (its menu bar) may hold it wider.
    EXPECT_EQ(frame()->width(), std::max(twips.width() / 15, frame()->minimumSizeHint().width()));
    EXPECT_EQ(frame()->height(), std::max((twips.height() + 330) / 15, frame()->minimumSizeHint().height()));
    // Its menus are the frame's menu bar while it is the active document, as a picture window's are.
    QStringList menus;
    for (QAction* action : frame()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)->actions()) menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Zoom", "&Win"}));

    // The movie window shows the whole picture and its play bar inside the player.
    const auto showsItAll = [&] {
        mci::MciWindow* control = player()->MCIWnd1;
        EXPECT_EQ(control->size(), control->sizeHint());
        EXPECT_EQ(control->picture().geometry(), QRect(QPoint(0, 0), control->pictureSize()));
        EXPECT_TRUE(player()->rect().contains(control->geometry())) << control->geometry().height();
    };
    EXPECT_EQ(player()->MCIWnd1->pictureSize(), QSize(160, 120));
    showsItAll();

    // Zoom: only the chosen item is checked, and the frame follows the new size.
    trigger("mnuZoom(7)");
    settle();
    showsItAll();
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(player()->menus().action(QStringLiteral("mnuZoom(%1)").arg(k))->isChecked(), k == 7) << k;
    EXPECT_EQ(player()->MCIWnd1->zoom(), 200);
    const QSize zoomed = player()->MCIWnd1->sizeHint();
    EXPECT_GT(zoomed.width(), movie.width());
    const QSize zoomedTwips = playerWindowTwips(zoomed.width() * 15 / 20, zoomed.height() * 15 / 20, 15, 15);
    EXPECT_EQ(frame()->width(), std::max(zoomedTwips.width() / 15, frame()->minimumSizeHint().width()));

    // Stop, frame steps and resume.
    trigger("mnuStop");
    const std::string alias = player()->MCIWnd1->alias();
    EXPECT_EQ(mci::DefaultSession().Command("status " + alias + " mode"), "stopped");
    const std::int64_t at = player()->MCIWnd1->position();
    trigger("mnuAhead");
    EXPECT_EQ(player()->MCIWnd1->position(), at + 1);
    trigger("mnuBack");
    EXPECT_EQ(player()->MCIWnd1->position(), at);
    trigger("mnuResume");
    EXPECT_EQ(mci::DefaultSession().Command("status " + alias + " mode"), "playing");

    // Speed: the frame shows; ok takes the scroll bar's value; cancel changes nothing.
    trigger("mnuSpeed");
    EXPECT_TRUE(player()->Frame3D1->isVisible());
    EXPECT_EQ(player()->Frame3D1->caption(), QStringLiteral("Set Speed"));
    player()->speedBar->setValue(500);
    player()->speedOk->click();
    EXPECT_FALSE(player()->Frame3D1->isVisible());
    EXPECT_EQ(player()->MCIWnd1->speed(), 500);
    trigger("mnuSpeed");
    player()->speedBar->setValue(2000);
    player()->speedCancel->click();
    EXPECT_EQ(player()->MCIWnd1->speed(), 500);

    // Exit: the device closes and the window leaves the frame.
    trigger("mnuExit");
    EXPECT_FALSE(mci::DefaultSession().IsOpen(alias));
    QApplication::processEvents();
    EXPECT_EQ(player(), nullptr);
}

TEST_F(PlayerWindow, ClosingThePlayersWindowDuringPlayClosesItsMovie) {
    open("clip.avi");
    ASSERT_NE(player(), nullptr);
    const std::string alias = player()->MCIWnd1->alias();
    ASSERT_EQ(mci::DefaultSession().Command("status " + alias + " mode"), "playing");
    player()->parentWidget()->close();  // the window's own close box
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mci::DefaultSession().IsOpen(alias));
    EXPECT_EQ(player(), nullptr);
    // The next movie gets a player window again.
    open("clip.avi");
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(player()->MCIWnd1->isOpen());
}

TEST_F(PlayerWindow, LoopRestartsNearTheEnd) {
    open("clip.avi");
    ASSERT_NE(player(), nullptr);
    trigger("mnuLoop");
    EXPECT_TRUE(player()->menus().action(QStringLiteral("mnuLoop"))->isChecked());
    mci::MciWindow* movie = player()->MCIWnd1;
    movie->setPosition(movie->length() - 2);
    player()->Timer1_Timer();
    EXPECT_LT(movie->position(), 10);
    EXPECT_EQ(mci::DefaultSession().Command("status " + movie->alias() + " mode"), "playing");
    // Away from the end nothing happens.
    movie->setPosition(20);
    player()->Timer1_Timer();
    EXPECT_GE(movie->position(), 20);
}

TEST_F(PlayerWindow, AHyperlinkPlaysItsTarget) {
    writeFile(c / "film.hyp", "clip.avi^Our holiday film\r\n");
    // The open routine follows the link; with no row selected there is no caption (the
    // end-to-end script opens it from a selected row).
    open("film.hyp");
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->MCIWnd1->fileName(), QStringLiteral("clip.avi"));
    EXPECT_TRUE(player()->MCIWnd1->isOpen());
    EXPECT_EQ(player()->windowTitle(), QString());
}

TEST_F(PlayerWindow, WithAPictureWindowOpenTheFrameKeepsItsSize) {
    QWidget& picture = forms->load("ture");
    ASSERT_NE(frame(), nullptr);
    ASSERT_EQ(dynamic_cast<DocumentFrame*>(frame())->pictureCount(), 1);
    frame()->showNormal();
    frame()->setGeometry(50, 60, 700, 500);
    const QRect before = frame()->geometry();
    open("clip.avi");
    settle();
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(frame()->geometry(), before);
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(player()->parentWidget())->isMaximized());

    // "&Win" lists the frame's windows after its own item, and brings the chosen one forward.
    picture.setWindowTitle(QStringLiteral("photo.bmp"));
    player()->setWindowTitle(QStringLiteral("Holiday film"));
    QMenu* win = player()->menus().menu(QStringLiteral("mnuWin"));
    for (int twice = 0; twice < 2; ++twice) {
        emit win->aboutToShow();
        QStringList items;
        for (QAction* action : win->actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        EXPECT_EQ(items, (QStringList{"KV &Marlin", "-", "&1 photo.bmp", "&2 Holiday film"}));
    }
    win->actions().at(2)->trigger();
    auto* area = qobject_cast<QMdiSubWindow*>(player()->parentWidget())->mdiArea();
    EXPECT_EQ(area->activeSubWindow(), picture.parentWidget());
}

}  // namespace
}  // namespace kvml

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::setenv("KVML_MCI_AUDIO_SINK", "fakesink", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new mci::testing::GStreamerEnd);
    QApplication app(argc, argv);
    ui::applyApplicationLook();
    return RUN_ALL_TESTS();
}
