// The frame's contract with its parts, through the real main window: a part's once-a-second work
// runs on the frame's timer, and a part outlives the last events of its controls.
#include <filesystem>
#include <memory>
#include <vector>

#include <QListWidget>
#include <QTest>
#include <QWidget>

#include "frame/forms.h"
#include "frame/frame_part.h"
#include "frame/main_frame.h"
#include "frm_opensave_fixture.h"
#include "main_parts.h"
#include "windows/frame_windows.h"

namespace kvml::testing {
namespace {

// Whether the file list has a row for `name` (a row is the size, a tab and the name).
bool listed(QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().endsWith(QLatin1Char('\t') + name)) return true;
    return false;
}

using FrameContractTest = MainWindowTest;

// Nothing but the frame's once-a-second timer brings a file that appeared in the browsed
// directory into the list: the browser's file-count watch runs on it.
TEST_F(FrameContractTest, TheFramesTimerRunsTheBrowsersFileCountWatch) {
    std::filesystem::create_directories(c / "WATCH");
    writeFile(c / "WATCH" / "first.txt", "1");
    QApplication::processEvents();
    browserPart().setDirectoryListPath("C:\\WATCH");
    QListWidget* list = browserPart().List5;
    ASSERT_TRUE(listed(list, "First.txt"));
    ASSERT_FALSE(listed(list, "Second.txt"));

    writeFile(c / "WATCH" / "second.txt", "2");
    QTRY_VERIFY_WITH_TIMEOUT(listed(list, "Second.txt"), 5000);
}

// A part whose control reports its own destruction: the report must find the part alive.
std::vector<bool> probeReports;

class ProbePart : public FramePart {
public:
    explicit ProbePart(MainFrame& frame) : FramePart(frame) {
        auto* control = new QWidget(frame.control<QWidget>(QStringLiteral("client")));
        QObject::connect(control, &QObject::destroyed, [this] { probeReports.push_back(alive_); });
    }
    ~ProbePart() override { alive_ = false; }

private:
    bool alive_ = true;
};

class PartLifetimeTest : public MainWindowTest {
protected:
    void install(Forms& into) override {
        installProgram(into);
        addFrameWindows(into, [](MainFrame& frame, std::vector<std::unique_ptr<FramePart>>& parts) {
            installMainParts(frame, parts);
            parts.push_back(std::make_unique<ProbePart>(frame));
        });
    }
};

TEST_F(PartLifetimeTest, APartOutlivesTheLastEventsOfItsControls) {
    probeReports.clear();
    forms.reset();
    window = nullptr;
    EXPECT_EQ(probeReports, std::vector<bool>{true});
}

}  // namespace
}  // namespace kvml::testing
