/*
 * Prepares the environment before creating the Qt application, then runs the registered tests.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    testsupport::prepareEnvironment();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
