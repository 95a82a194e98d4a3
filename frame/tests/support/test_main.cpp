// One QApplication for each test binary; Qt's offscreen platform is set by CTest.
#include "inputgate.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pim::InputGate::install();
    return RUN_ALL_TESTS();
}
