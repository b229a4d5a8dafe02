#include <gmock/gmock.h>

#include <QApplication>

#include "support/TestEnvironment.h"

// The windows' tests need a widget application (offscreen).
int main(int argc, char** argv) {
    testsupport::prepareEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
