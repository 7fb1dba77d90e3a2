#include "window_place.h"

#include <sys/wait.h>
#include <unistd.h>

#include "scratch_tree.h"

namespace kvgraph {
namespace {

using WindowPlace = testing::ScratchTree;

TEST_F(WindowPlace, EachRunningChartHoldsAStepAndAnEndedOneFreesIt) {
    EXPECT_EQ(takeWindowStep(root, ::getpid()), 0);
    EXPECT_EQ(takeWindowStep(root, ::getpid()), 0) << "a chart asking again keeps its step";
    EXPECT_EQ(takeWindowStep(root, ::getppid()), 1);
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    EXPECT_EQ(takeWindowStep(root, ended), 2);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // The ended chart's step is the lowest free one again.
    EXPECT_EQ(takeWindowStep(root, 1), 2);
    EXPECT_EQ(takeWindowStep(root / "missing", ::getpid()), 0) << "no record: the centre";
}

TEST(WindowPosition, CentredThenCascadedAndBackToTheCentre) {
    const QRect screen(0, 30, 1024, 738);
    const QSize size(520, 360);
    EXPECT_EQ(windowPosition(screen, size, 0), QPoint(252, 219));
    EXPECT_EQ(windowPosition(screen, size, 1), QPoint(276, 243));
    EXPECT_EQ(windowPosition(screen, size, 2), QPoint(300, 267));
    // 189 pixels below the centred window: the eighth step would leave the screen.
    EXPECT_EQ(windowPosition(screen, size, 7), QPoint(252 + 7 * 24, 219 + 7 * 24));
    EXPECT_EQ(windowPosition(screen, size, 8), QPoint(252, 219));
    // A window larger than the screen starts at its corner.
    EXPECT_EQ(windowPosition(screen, QSize(2000, 1000), 3), QPoint(0, 30));
}

}  // namespace
}  // namespace kvgraph
