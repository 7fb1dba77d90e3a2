// The lists' window tests run on the offscreen platform with one application for all of them.
#include <QApplication>

#include <gtest/gtest.h>

#include "ui/common_look.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::applyApplicationLook();
    return RUN_ALL_TESTS();
}
